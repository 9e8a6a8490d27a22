/*
 * Implements the document's derived queries, list orderings and view notifications over plain
 * tables that other code fills. Character queries build on each other: the ability count uses the
 * effective skill, which looks up held items, the character's kingdom and that kingdom's
 * discoveries. Most queries check their numbers first and answer out-of-range input with a neutral
 * value such as 0, 255 or "?Province?". Capacity limits follow from the format version and
 * variant, so those two must be set before the limits are computed.
 */
#include "core/model/GameDocument.h"

#include <algorithm>

#include "core/model/CapacityLimits.h"
#include "core/model/OrdersHistory.h"

namespace marl {

GameDocument::GameDocument(UserInterface& ui) : ui_(&ui), history_(std::make_unique<OrdersHistory>())
{
    history_->resetNew(*this);
}

// Defined here because destroying the unique_ptr needs the complete OrdersHistory type, which the
// header only forward-declares.
GameDocument::~GameDocument() = default;

void GameDocument::SetModifiedFlag(bool modified)
{
    modified_ = modified;
    // Unchanged means: these orders are the ones on disk (saved, or let go when closing).
    if (!modified)
        history_->markSaved();
}

void GameDocument::setCapacityLimits()
{
    // For example, format version 4 with variant 10 gives 175 characters and radix 20; any version
    // below 4 gives the struct's defaults.
    const CapacityLimits limits = capacityLimits(formatVersion, variant);
    maxCharacters = limits.maxCharacters;
    maxArmies = limits.maxArmies;
    maxFeatures = limits.maxFeatures;
    maxItems = limits.maxItems;
    provinceRadix = limits.provinceRadix;
    noKingdom = limits.noKingdom;
}

int GameDocument::kingdomOfCharacter(int c) const
{
    // A header claiming more kingdoms than the table holds must not turn a character number into
    // a kingdom number that indexes past the kingdom table.
    int kingdomsInPlay = std::min<int>(kingdomCount, kKingdomSlots);
    // A number below the kingdom count is its own kingdom, so the character's stored kingdom is
    // not consulted.
    if (c >= 0 && c < kingdomsInPlay)
        return c;
    if (c < 0 || c >= maxCharacters || c >= kCharacterSlots)
        return 255;
    int k = character(c).kingdom;
    // NONE_REF (254) also ends up as 255 here, leaving callers one value for "no kingdom".
    return k < kingdomsInPlay ? k : 255;
}

bool GameDocument::inRegion(int x, int y) const
{
    return xFirst <= x && x <= xLast && yFirst <= y && y <= yLast;
}

std::string GameDocument::provinceName(int x, int y) const
{
    // Both tests are needed: the region comes from the turn header, while validProvince guards the
    // 30 x 15 table.
    if (!inRegion(x, y) || !validProvince(x, y))
        return "?Province?";
    const Province& p = province(x, y);
    std::string_view name = p.name.view();
    if (p.terrain != TERRAIN_SEA || (p.islandTerrain != TERRAIN_SEA && p.islandTerrain != NO_TERRAIN))
        return std::string(name);
    // At most one prefix is dropped: "Mare Nostrum" becomes "Nostrum Sea", and "the Black Sea"
    // becomes "Black Sea" with no second suffix.
    if (startsWithNoCase(name, "the "))
        name.remove_prefix(4);
    else if (startsWithNoCase(name, "Mare "))
        name.remove_prefix(5);
    else if (startsWithNoCase(name, "Oceanus "))
        name.remove_prefix(8);
    std::string sea(name);
    if (sea.find(" Sea") == std::string::npos)
        sea += " Sea";
    return sea;
}

int GameDocument::baseSkillTotal(int c) const
{
    if (!validCharacter(c))
        return 0;
    int total = 0;
    // The skills array has 16 entries; only the first 15 count.
    for (int s = 0; s < kSkillCount; ++s)
        total += character(c).skills[static_cast<size_t>(s)];
    return total;
}

GameDocument::ItemsHeld GameDocument::itemsHeld(int c, int lowKind, int highKind) const
{
    ItemsHeld result;
    // 254 and 255 are the reference sentinels; without this bound, asking for 254 would count
    // every item nobody holds.
    if (c < 0 || c > 253)
        return result;
    int n = std::min<int>(itemCount, kItemSlots);
    for (int i = 0; i < n; ++i) {
        const Item& item = this->item(i);
        if (item.holder == c && item.kind >= lowKind && item.kind <= highKind) {
            ++result.count;
            result.lastItem = i;
        }
    }
    return result;
}

int GameDocument::effectiveSkill(int c, int s) const
{
    if (!validCharacter(c) || s < 0 || s >= kSkillCount)
        return 0;
    const Character& ch = character(c);
    // Item kinds share the skill numbers here, so each held item whose kind equals s adds one
    // level.
    int level = ch.skills[static_cast<size_t>(s)] + itemsHeld(c, s, s).count;

    int k = kingdomOfCharacter(c);
    // Shifting a 32-bit value by 32 or more is undefined, so kingdom 32 and the "none" value 255
    // get an empty mask and gain nothing from discoveries.
    uint32_t mask = k < 32 ? (1u << k) : 0u;
    int firstDiscovery = -1;
    // Two discoveries belong to each skill: skills 0..4 use 0..9 and skills 10..14 use 10..19, so
    // skill 10 checks 10 and 11. Skills 5..9 have none.
    if (s <= 4)
        firstDiscovery = 2 * s;
    else if (s >= 10)
        firstDiscovery = 2 * (s - 5);
    if (firstDiscovery >= 0) {
        for (int d = firstDiscovery; d <= firstDiscovery + 1; ++d)
            if (discovery(d).knownBy & mask)
                ++level;
    }

    // These overrides come after the bonuses, so neither items nor discoveries can lift the skill
    // above 0.
    if (ch.status == 5 && s == 5)
        return 0;
    if (ch.conditionFlags & 0xE0)
        return 0;
    int cap = (dueYear >= 1993 || dueMonth >= 7) ? 9 : 7;
    return std::min(level, cap);
}

int GameDocument::abilityGrantCount(int c, int code) const
{
    if (c < 0 || c >= maxCharacters || code < 0 || code >= kSkillCount * kAbilityLevels)
        return 0;
    int s = code / kAbilityLevels;
    int level = effectiveSkill(c, s);
    int count = 0;
    // Level 5 opens the first entry and each further level one more: code 13 belongs to skill 2,
    // and at level 7 entries 0..2 of that row are compared.
    for (int j = 0; j <= level - 5 && j < kAbilityLevels; ++j)
        if (abilityGrants[static_cast<size_t>(s)][static_cast<size_t>(j)] == code)
            ++count;
    return count;
}

int GameDocument::armyMovementClass(int a) const
{
    if (a < 0 || a >= kArmySlots)
        return 0;
    const Army& army = this->army(a);
    int type = army.type;
    // Race 6 of type 14 is looked up as type 16, giving movement class 3 instead of 2.
    if (type == 14 && army.race == 6)
        type = 16;
    if (type < 0 || type >= static_cast<int>(kArmyMovementClasses.size()))
        return 0;
    return kArmyMovementClasses[static_cast<size_t>(type)];
}

bool GameDocument::otherCharacterBefore(int a, int b) const
{
    // Numbers outside the table sort last, so a sort over a damaged list stays well-defined.
    if (!validCharacter(a) || !validCharacter(b))
        return validCharacter(a) && !validCharacter(b);
    const Character& ca = character(a);
    const Character& cb = character(b);
    if (ca.status != cb.status)
        return ca.status > cb.status;
    return kingdomOfCharacter(a) < kingdomOfCharacter(b);
}

std::vector<int> GameDocument::otherCharactersInOrder() const
{
    std::vector<int> others;
    int bound = std::min(maxCharacters, kCharacterSlots);
    for (int c = 0; c < bound; ++c) {
        const Character& ch = character(c);
        if (ch.x != UNKNOWN_REF && ch.y != UNKNOWN_REF && !isOwnCharacter(c))
            others.push_back(c);
    }
    // Being stable, the sort leaves characters of equal status and kingdom in ascending number
    // order.
    std::stable_sort(others.begin(), others.end(), [this](int a, int b) { return otherCharacterBefore(a, b); });
    return others;
}

static int statusRank(int status)
{
    // Only statuses 2 and 3 trade places; values outside the table rank as themselves.
    static constexpr int kRank[8] = {0, 1, 3, 2, 4, 5, 6, 7};
    return (status >= 0 && status < 8) ? kRank[status] : status;
}

void GameDocument::sortVisibleArmies()
{
    // Army numbers outside the table (a damaged list) sort after every real army, by number.
    auto valid = [](int16_t a) { return a >= 0 && a < kArmySlots; };
    // Keys in order are x, y, leader, status rank and type; full ties keep their previous order.
    std::stable_sort(visibleArmies.begin(), visibleArmies.end(), [this, &valid](int16_t a, int16_t b) {
        if (!valid(a) || !valid(b))
            return valid(a) ? true : (valid(b) ? false : a < b);
        const Army& x = army(a);
        const Army& y = army(b);
        if (x.x != y.x) return x.x < y.x;
        if (x.y != y.y) return x.y < y.y;
        if (x.leader != y.leader) return x.leader < y.leader;
        int rx = statusRank(x.status), ry = statusRank(y.status);
        if (rx != ry) return rx < ry;
        return x.type < y.type;
    });
}

bool GameDocument::isOwnCharacter(int c) const
{
    return std::find(ownCharacters.begin(), ownCharacters.end(), c) != ownCharacters.end();
}

void GameDocument::addView(DocumentView* view)
{
    // A view registered twice would be updated twice per change.
    if (std::find(views_.begin(), views_.end(), view) == views_.end())
        views_.push_back(view);
}

void GameDocument::removeView(DocumentView* view)
{
    views_.erase(std::remove(views_.begin(), views_.end(), view), views_.end());
}

void GameDocument::updateAllViews(DocumentView* sender, Hint hint)
{
    // A view may close itself (and leave the list) while it updates: walk a copy.
    std::vector<DocumentView*> snapshot = views_;
    // The second lookup skips views removed by an earlier OnUpdate, whose pointers in the copy may
    // dangle. Views added during the walk wait for the next update.
    for (DocumentView* v : snapshot)
        if (v != sender && std::find(views_.begin(), views_.end(), v) != views_.end())
            v->OnUpdate(sender, hint);
}

}  // namespace marl
