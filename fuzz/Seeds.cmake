# Seeds each fuzz target with the shipped data files of the built game folder, so that the seeds
# follow the data set: fuzz-seeds/<target>/ is made afresh from GAME_DIR on every build.
#   cmake -DGAME_DIR=... -DOUT=... -DVEGDATA=... -P Seeds.cmake
file(REMOVE_RECURSE ${OUT})

function(seed target)
  file(MAKE_DIRECTORY ${OUT}/${target})
  foreach(f ${ARGN})
    file(COPY ${f} DESTINATION ${OUT}/${target})
  endforeach()
endfunction()

file(GLOB _archives ${GAME_DIR}/Data/*.kxq)
list(FILTER _archives EXCLUDE REGEX "/gfx\\.kxq$")
file(GLOB _levels ${GAME_DIR}/Data/level*.map)
file(GLOB _pictures ${GAME_DIR}/wdata/*.png ${GAME_DIR}/wdata/*.jpg ${GAME_DIR}/wdata/*.jpeg
  ${GAME_DIR}/wdata/*.bmp ${GAME_DIR}/wdata/*.tga)

seed(archive ${_archives})
seed(map ${_levels})
seed(screen ${GAME_DIR}/Data/gfx.kxq)
seed(shareini ${GAME_DIR}/wdata/config.ini)
seed(picture ${_pictures})

# The particle templates, as the archives hold them.
file(MAKE_DIRECTORY ${OUT}/pss)
foreach(a ${_archives})
  execute_process(COMMAND ${VEGDATA} list ${a} OUTPUT_VARIABLE _list RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    continue()
  endif()
  string(REPLACE "\n" ";" _rows "${_list}")
  foreach(row ${_rows})
    if(row MATCHES "^([^\t]+\\.pss)\t")
      set(_key ${CMAKE_MATCH_1})
      get_filename_component(_stem ${a} NAME_WE)
      execute_process(COMMAND ${VEGDATA} extract ${a} ${_key} ${OUT}/pss/${_stem}-${_key})
    endif()
  endforeach()
endforeach()
