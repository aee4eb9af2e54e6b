// The game's own file names ("Data\data.kxq", ".\data\level1.map", "Sounds/1.xm") resolved
// against the current directory the way the game expects on a case-sensitive file system.
#pragma once

#include <string>
#include <string_view>

// "\" is read as "/" and a leading "./" is dropped. Each component is matched exactly first,
// then ignoring ASCII case (the first match in sorted order). When nothing matches, the rest of
// the name is kept as given. With ForCreate only the parent has to exist; the last component is
// kept as given unless an entry of that name (in any case) is already there.
std::string ResolveGamePath(std::string_view Name, bool ForCreate = false);
