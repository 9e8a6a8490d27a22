/*
 * Converts a BattleSetup to and from the bytes of a battle file, and wraps both directions in file
 * access and messages to the user. The layout is a signature, the game number, two leader texts,
 * the number fields, the attacker's armies, the defender's armies and an end marker, with numbers
 * stored lowest byte first. encodeWarFile and decodeWarFile share forEachField, which keeps their
 * field order identical. Decoding fills a copy and replaces the caller's setup only on success;
 * loadWarFile then turns the resulting status into a message.
 */
#include "core/formats/WarFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <type_traits>

#include "core/model/BattleTables.h"
#include "core/formats/TurnFileReader.h"
#include "core/support/FileBytes.h"
#include "core/support/Format.h"
#include "core/support/SafeFile.h"
#include "core/support/UserInterface.h"

namespace marl {

namespace {

// Only the low 16 bits are kept, so a value outside -32768..32767 does not survive a round trip.
// For example 300 is written as 2C 01, and -1 as FF FF, which read16 turns back into -1.
void put16(std::vector<uint8_t>& out, int value)
{
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void put32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>((value >> (8 * i)) & 0xFF));
}

// A counted text: one length byte below 255, else 255 and a 16-bit length (and for the longest
// texts 0xFFFF and a 32-bit length).
void putText(std::vector<uint8_t>& out, const std::string& text)
{
    size_t n = text.size();
    if (n < 255) {
        out.push_back(static_cast<uint8_t>(n));
    } else if (n < 0xFFFE) {
        // A length byte of 255 announces the 16-bit length, so a text of exactly 255 bytes already
        // needs this form. A text of 300 bytes starts with FF 2C 01.
        out.push_back(255);
        put16(out, static_cast<int>(n));
    } else {
        out.push_back(255);
        // 0xFFFF is the escape to the 32-bit length and so can't be a length itself. Texts from
        // 0xFFFE bytes upward take this form.
        put16(out, 0xFFFF);
        put32(out, static_cast<uint32_t>(n));
    }
    out.insert(out.end(), text.begin(), text.end());
}

// A cursor over the file's bytes whose read methods return false instead of running past the end.
// pos_ must never exceed the size, since have() and left() subtract it without a sign. A failed
// read16 or read32 leaves the position where it was; a failed readText may already have consumed
// its length bytes.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    // Comparing with the remaining size avoids pos_ + n, which could wrap around for a very large
    // n.
    bool have(size_t n) const { return bytes_.size() - pos_ >= n; }
    size_t left() const { return bytes_.size() - pos_; }

    bool read16(int& value)
    {
        if (!have(2))
            return false;
        value = static_cast<int16_t>(static_cast<uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8)));
        pos_ += 2;
        return true;
    }
    bool readU16(uint32_t& value)
    {
        int v = 0;
        if (!read16(v))
            return false;
        // Removes the sign that read16 gave the value. Without this, a length of 40000 would
        // arrive as a negative number, and the 0xFFFF escape in readText would never match.
        value = static_cast<uint16_t>(v);
        return true;
    }
    bool read32(uint32_t& value)
    {
        if (!have(4))
            return false;
        value = 0;
        // The highest byte is taken first and shifted up by each later one, which reverses the
        // order put32 writes.
        for (int i = 3; i >= 0; --i)
            value = (value << 8) | bytes_[pos_ + static_cast<size_t>(i)];
        pos_ += 4;
        return true;
    }
    bool readText(std::string& text)
    {
        if (!have(1))
            return false;
        uint32_t n = bytes_[pos_++];
        if (n == 255) {
            // Each escape overwrites n with the next wider length, so after this block n is the
            // text's length whichever form was used.
            if (!readU16(n))
                return false;
            if (n == 0xFFFF && !read32(n))
                return false;
        }
        // The length is checked before the text is assigned, so a damaged length cannot cause a
        // huge allocation or a read past the end.
        if (n > left())
            return false;
        text.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
        pos_ += n;
        return true;
    }
    void skip(size_t n) { pos_ += n; }

private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

// The 28 number fields, in file order.
template <typename Setup, typename Visit>
void forEachField(Setup& s, Visit visit)
{
    // The order of the visits is the file format: moving, adding or removing one shifts all the
    // fields after it, and existing files would be misread. Setup may be const, as in encoding, or
    // mutable, as in decoding.
    auto& a = s.attacker;
    auto& d = s.defender;
    visit(s.column);
    visit(s.row);
    visit(s.minWidth);
    visit(s.maxWidth);
    visit(a.leaderRace);
    visit(d.leaderRace);
    visit(a.explorationPercent);
    visit(d.explorationPercent);
    visit(a.fanaticalFrontUnit);
    visit(d.fanaticalFrontUnit);
    visit(a.homeProvince);
    visit(d.homeProvince);
    visit(s.duelChance);
    visit(a.oratoryChance);
    visit(d.oratoryChance);
    visit(a.phantasmalChance);
    visit(a.phantasmalLevel);
    visit(d.phantasmalChance);
    visit(d.phantasmalLevel);
    visit(s.attackerDuelVictory);
    // The defender's alignment comes before the attacker's here, unlike the other pairs. Swapping
    // the two would still round-trip within the program but exchange the sides of files already
    // saved.
    visit(d.alignment);
    visit(a.alignment);
    visit(a.tacticsSkill);
    visit(d.tacticsSkill);
    visit(s.terrain);
    visit(s.provinceNumber);
    visit(a.druidismSkill);
    visit(d.druidismSkill);
}

void putArmies(std::vector<uint8_t>& out, const BattleSide& side)
{
    // The clamped number is both written and used for the loop, so the count in the file agrees
    // with the records that follow it. A negative count is written as 0.
    int n = std::clamp(side.armyCount, 0, kMaxBattleArmies);
    put16(out, n);
    for (int i = 0; i < n; ++i) {
        const BattleArmy& a = side.army(i);
        put16(out, a.race);
        put16(out, a.type);
        put16(out, a.quality);
        put16(out, a.fanaticalPercent);
    }
}

// Reads one side's armies; false with `damage` set when the file does not hold them.
bool readArmies(Reader& in, BattleSide& side, const char* who, int& dropped, std::string& damage)
{
    int count = 0;
    if (!in.read16(count)) {
        damage = format("The file ends before the %s's army count.", who);
        return false;
    }
    // This has to come before the conversion to size_t below, where a negative count would become
    // enormous. Counts are signed 16-bit words, so 32768 or more also ends up here.
    if (count < 0) {
        damage = format("The %s's army count (%d) is negative.", who, count);
        return false;
    }
    // An army is four 16-bit numbers, 8 bytes; 3 armies need 24. Checking the whole block now is
    // what lets the loop ignore the results of read16.
    if (!in.have(static_cast<size_t>(count) * 8)) {
        damage = format("The file ends inside the %s's %d armies.", who, count);
        return false;
    }
    // The side is part of a copy of the current setup, so its present armies are discarded before
    // those of the file are added.
    side.armyCount = 0;
    for (int i = 0; i < count; ++i) {
        BattleArmy a;
        in.read16(a.race);
        in.read16(a.type);
        in.read16(a.quality);
        in.read16(a.fanaticalPercent);
        // Race, type and quality are checked before the army is added, and an army that would be
        // dropped for lack of room is checked too. One bad army fails the whole file.
        if (!battle::validRace(a.race) || !battle::validType(a.type) || a.quality < 0 || a.quality >= kQualityCount) {
            damage = format("The %s's army %d has race %d, type %d and quality %d, which no army has.", who, i + 1,
                            a.race, a.type, a.quality);
            return false;
        }
        // A refused army is only counted and the loop goes on, so the reader ends at the start of
        // the next section. With room for 32, a file of 35 armies gives dropped = 3.
        if (!side.addArmy(a))
            ++dropped;
    }
    return true;
}

}  // namespace

std::vector<uint8_t> encodeWarFile(const BattleSetup& setup, int gameNumber)
{
    std::vector<uint8_t> out;
    out.reserve(128 + 16 * kMaxBattleArmies);
    put32(out, kWarSignature);
    put16(out, gameNumber);
    putText(out, setup.attacker.leaderText);
    putText(out, setup.defender.leaderText);
    // The cast lets the same visitor write the bool fields, as 0 or 1, in the same 16-bit form as
    // the numbers.
    forEachField(setup, [&out](const auto& field) { put16(out, static_cast<int>(field)); });
    putArmies(out, setup.attacker);
    putArmies(out, setup.defender);
    put32(out, kWarEndMarker);
    return out;
}

WarFileContents decodeWarFile(std::span<const uint8_t> bytes, int expectedGameNumber, BattleSetup& setup)
{
    using Status = WarFileContents::Status;
    // Only NotWarFile, WrongGame and Ok are set explicitly below. The other early returns keep the
    // status the result starts with and fill in the damage text.
    WarFileContents result;
    Reader in(bytes);
    uint32_t signature = 0;
    if (!in.read32(signature) || signature != kWarSignature) {
        result.status = Status::NotWarFile;
        return result;
    }
    if (!in.read16(result.gameNumber)) {
        result.damage = "The file ends before the game number.";
        return result;
    }
    // The file keeps only 16 bits of the game number, so the expected number is narrowed the same
    // way before comparing. Game 40000 reads back as -25536 and still matches.
    if (result.gameNumber != static_cast<int16_t>(expectedGameNumber)) {
        result.status = Status::WrongGame;
        return result;
    }

    // Everything goes into a copy first: a file that turns out damaged changes nothing.
    BattleSetup loaded = setup;
    if (!in.readText(loaded.attacker.leaderText) || !in.readText(loaded.defender.leaderText)) {
        result.damage = "The file ends inside a commander's number.";
        return result;
    }
    // The visitor cannot stop forEachField, so it records the failure in a flag. Once a read fails
    // the position no longer moves, and the remaining reads fail as well.
    bool complete = true;
    forEachField(loaded, [&](auto& field) {
        int value = 0;
        if (!in.read16(value)) {
            complete = false;
            return;
        }
        // Chosen at compile time for each field's type: for a bool any nonzero word counts as
        // true, not just 1.
        if constexpr (std::is_same_v<std::remove_reference_t<decltype(field)>, bool>)
            field = value != 0;
        else
            field = value;
    });
    if (!complete) {
        result.damage = "The file ends before the battle's settings are complete.";
        return result;
    }
    // -1 is accepted besides the table's own numbers; the count itself is the first number refused
    // at the upper end. The alignments below follow the same rule.
    if (loaded.terrain < -1 || loaded.terrain >= kBattleTerrainCount) {
        result.damage = format("The terrain number %d is not a battle terrain.", loaded.terrain);
        return result;
    }
    if (loaded.attacker.alignment < -1 || loaded.attacker.alignment >= kBattleAlignmentCount ||
        loaded.defender.alignment < -1 || loaded.defender.alignment >= kBattleAlignmentCount) {
        result.damage = "A commander's alignment number is not an alignment.";
        return result;
    }
    // The order of the two calls is the file order. The || stops after a failed attacker section,
    // so the defender is never read from a wrong position and the first damage text is kept.
    if (!readArmies(in, loaded.attacker, "attacker", result.attackerArmiesDropped, result.damage) ||
        !readArmies(in, loaded.defender, "defender", result.defenderArmiesDropped, result.damage))
        return result;
    // The end marker is written but not required.

    setup = loaded;
    result.status = Status::Ok;
    return result;
}

bool loadWarFile(const std::string& path, int gameNumber, BattleSetup& setup, UserInterface& ui)
{
    // A battle file is a few kilobytes; a pipe or a link to a device is refused before it is read.
    FileRead file = readRegularFile(path, kTurnFileSizeLimit);
    if (!file) {
        ui.messageBox("The specified file can't be opened");
        return false;
    }
    std::vector<uint8_t> bytes(file.bytes.begin(), file.bytes.end());
    using Status = WarFileContents::Status;
    WarFileContents r = decodeWarFile(bytes, gameNumber, setup);
    switch (r.status) {
    case Status::NotWarFile:
        ui.messageBox("The file is not a .war file or was created by a different version of Marldesk");
        return false;
    case Status::WrongGame:
        ui.messageBox("The file is for a different game number than is currently active");
        return false;
    case Status::Damaged:
        ui.messageBox(format("The file is damaged and was not loaded.  %s", r.damage.c_str()));
        return false;
    case Status::Ok: break;
    }
    // Dropped armies are not a failure: the setup has already been replaced, the user is told how
    // many are missing, and the function still returns true.
    if (r.attackerArmiesDropped > 0 || r.defenderArmiesDropped > 0) {
        std::string text = "A side holds at most 32 armies.";
        if (r.attackerArmiesDropped > 0)
            appendFormat(text, "  The attacker's last %d armies in the file were not loaded.", r.attackerArmiesDropped);
        if (r.defenderArmiesDropped > 0)
            appendFormat(text, "  The defender's last %d armies in the file were not loaded.", r.defenderArmiesDropped);
        ui.messageBox(text);
    }
    return true;
}

bool saveWarFile(const std::string& path, int gameNumber, const BattleSetup& setup, UserInterface& ui)
{
    // The whole file is built in memory first, so the disk is not touched until the contents are
    // complete.
    std::vector<uint8_t> bytes = encodeWarFile(setup, gameNumber);
    WriteResult written =
        writeFileSafely(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!written) {
        // The message is the program's own; the system's reason goes to the status line beside it.
        ui.statusText(written.error);
        ui.messageBox("The specified file can't be written to");
    } else if (!written.warning.empty()) {
        // The warning is placed after "but" and ends with the full stop here, so it has to read as
        // the tail of a sentence.
        ui.messageBox(format("The battle has been saved, but %s.", written.warning.c_str()));
    }
    return written.ok;
}

}  // namespace marl
