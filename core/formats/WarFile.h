#pragma once
// Battle simulation files (.war): a setup saved by the Attack Simulator and loaded again in the
// same game.  Little-endian; every number is a 16-bit field holding the low 16 bits of the value,
// read back as a signed value (so -1, "none chosen", survives).  The island flag is not stored.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/model/BattleSetup.h"

namespace marl {

class UserInterface;

inline constexpr uint32_t kWarSignature = 0x10000001;
inline constexpr uint32_t kWarEndMarker = 0x5249534F;

std::vector<uint8_t> encodeWarFile(const BattleSetup& setup, int gameNumber);

struct WarFileContents {
    enum class Status { Ok, NotWarFile, WrongGame, Damaged };
    Status status = Status::Damaged;
    std::string damage;  // what is wrong with a damaged file
    int gameNumber = 0;
    // Armies the file holds beyond the 32 a side can take (not loaded).
    int attackerArmiesDropped = 0;
    int defenderArmiesDropped = 0;
};

// Decodes `bytes` into `setup`.  Only a file that decodes completely (status Ok) changes the
// setup; counts and values are checked against what a setup can hold before they are used.  The
// island flag and the computed army statistics are left as they are / reset.
WarFileContents decodeWarFile(std::span<const uint8_t> bytes, int expectedGameNumber, BattleSetup& setup);

// "Load...": reads `path` into `setup`, telling the user through `ui` what went wrong (the setup
// is then unchanged) or which armies did not fit.  True when the setup was loaded.
bool loadWarFile(const std::string& path, int gameNumber, BattleSetup& setup, UserInterface& ui);

// "Save...": writes the setup to a temporary file beside `path` and renames it over `path` once it
// is complete.  A failure is reported through `ui` and leaves an existing file as it was.
bool saveWarFile(const std::string& path, int gameNumber, const BattleSetup& setup, UserInterface& ui);

}  // namespace marl
