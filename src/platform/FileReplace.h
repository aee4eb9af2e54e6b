// Replacing a file as a whole, so that a reader, a crash or a full disk never meets half of it:
// the new content goes to a temporary file of this process beside the target (made by mkstemp,
// "<name>.tmp.<pid>.<random>"), is flushed to disc and renamed over the target; then the folder
// is flushed too. Any failure before the rename leaves the old file (or none) and no temporary.
// An existing target keeps its file mode; a new one gets 0666 less the umask. Temporaries that a
// killed run left for the same target (their process is gone) are removed on the way.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

enum class TReplaceStep : uint8_t {
  rsWritten,  // the temporary is complete and on disc; the target is still the old one
  rsRenamed,  // the temporary has become the target; the folder is not flushed yet
};

// Called at each step with the temporary's name; false at rsWritten abandons the replacement
// (the old file stays, the temporary goes). Tests use it to stop a save half way.
using TReplaceHook = std::function<bool(TReplaceStep Step, const std::filesystem::path& Temp)>;

// True when Path holds exactly Data. On false, Error says what failed and where; never throws.
bool ReplaceFile(const std::filesystem::path& Path, std::string_view Data, std::string& Error,
                 const TReplaceHook& Hook = {});

// The temporaries ReplaceFile would use for Path start with this (tests look for leftovers).
std::string ReplaceTempPrefix(const std::filesystem::path& Path);
