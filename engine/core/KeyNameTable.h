#pragma once
// The key names in which the settings' "Controls_" values are written ("K_SPACE"), with their virtual-key
// codes, and the names of the 24 pad inputs.

#include <map>
#include <string>

namespace DEVizedu2 {

class KeyNameTable {
public:
    static constexpr int NoKey = -1;

    // The code of a key name; -1 for "K_NOKEY" and for a name that is not in the table.
    [[nodiscard]] static int getCode(const char* name);
    [[nodiscard]] static const std::map<std::string, int>& table();
};

class PadNameTable {
public:
    // The pad input number of a name; -1 for a name that is not in the table.
    [[nodiscard]] static int getInput(const char* name);
    [[nodiscard]] static const std::map<std::string, int>& table();
};

} // namespace DEVizedu2
