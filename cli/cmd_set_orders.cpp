// marldesk-cli set-orders XKFILE ORDERS: orders from a script, in the JSON that orders --json
// prints or in the plain line form (core/document/ScriptedOrders.h), checked as Enter Moves
// checks them and saved in the moves file.  A refused order is listed with its line; then nothing
// is written.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <map>

#include <nlohmann/json.hpp>

#include "cli/CliDocument.h"
#include "cli/CliSupport.h"
#include "cli/Command.h"
#include "core/document/CutTurnFile.h"
#include "core/document/DocumentLifecycle.h"
#include "core/document/ScriptedOrders.h"
#include "core/formats/MovesFile.h"
#include "core/support/FileBytes.h"
#include "core/support/Text.h"

namespace marl::cli {
namespace {

using nlohmann::json;

// Reads a script of orders, applies it to the opened turn and saves the moves file only when
// nothing was refused. runSetOrders() picks the form by the first character: JSON goes through
// ordersOfJson(), other text through parseOrderLines(), and both give ScriptedOrders for
// applyScriptedOrders(). The parsed JSON values carry no line here, so JsonLines walks the text a
// second time and maps JSON pointers to lines. The reading functions throw JsonError with such a
// pointer; ordersOfJson() turns it into a refusal with its line and goes on.
constexpr size_t kScriptSizeLimit = size_t{16} << 20;

// The line each value of a JSON text starts on, by its JSON pointer ("/blocks/0/plan/orders/2").
// The text has been parsed already: this only follows its structure.
class JsonLines {
public:
    explicit JsonLines(std::string_view text) : text_(text) { value(""); }
    // Gives 0 for a pointer the walk did not record, as for a key the script leaves out.
    int lineOf(const std::string& pointer) const
    {
        auto it = lines_.find(pointer);
        return it == lines_.end() ? 0 : it->second;
    }

private:
    // line_ advances only here, which is enough because valid JSON has no raw newline inside a
    // string or a number. Blanks skipped elsewhere would make later lines come out too low.
    void blanks()
    {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) {
            if (text_[pos_] == '\n')
                ++line_;
            ++pos_;
        }
    }
    // Skips blanks first, so it can move pos_ and line_ even when the answer is no.
    bool at(char c)
    {
        blanks();
        return pos_ < text_.size() && text_[pos_] == c;
    }
    std::string string()
    {
        std::string out;
        ++pos_;  // the opening quote
        while (pos_ < text_.size() && text_[pos_] != '"') {
            // The character after a backslash is copied as it is, so an escaped quote does not end
            // the string.
            if (text_[pos_] == '\\')
                ++pos_;
            if (pos_ < text_.size())
                out += text_[pos_++];
        }
        ++pos_;
        return out;
    }
    void value(const std::string& pointer)
    {
        // The depth limit bounds the recursion on deeply nested text; values below it get no line.
        if (pos_ >= text_.size() || depth_ >= 200)
            return;
        ++depth_;
        blanks();
        // blanks() has to run first, or a value on a line after its key would get the key's line.
        // A repeated key keeps the later position.
        lines_[pointer] = line_;
        if (at('{')) {
            ++pos_;
            while (!at('}') && pos_ < text_.size()) {
                if (!at('"'))
                    break;
                std::string key = string();
                if (at(':'))
                    ++pos_;
                value(pointer + "/" + key);
                if (at(','))
                    ++pos_;
            }
            ++pos_;
        } else if (at('[')) {
            ++pos_;
            for (int i = 0; !at(']') && pos_ < text_.size(); ++i) {
                size_t before = pos_;
                value(pointer + "/" + std::to_string(i));
                if (at(','))
                    ++pos_;
                // An element that does not move pos_, such as a list beyond the depth limit, would
                // otherwise be tried again without end.
                if (pos_ == before)
                    break;
            }
            ++pos_;
        } else if (at('"')) {
            string();
        } else {
            while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '}' && text_[pos_] != ']' &&
                   !std::isspace(static_cast<unsigned char>(text_[pos_])))
                ++pos_;
        }
        --depth_;
    }

    std::string_view text_;
    size_t pos_ = 0;
    int line_ = 1;
    int depth_ = 0;
    std::map<std::string, int> lines_;
};

// A value of the JSON form that does not read as an order field.
struct JsonError {
    std::string pointer;
    std::string reason;
};

// A code the output gives as a number (and, beside it, may name): the number.
long long codeOf(const json& v, const std::string& pointer, const char* field)
{
    const json* n = &v;
    if (v.is_object()) {
        // An object stands for its "code" or, failing that, its "value": {"code": 7} and 7 read
        // the same. An object with neither is refused below as not being a number.
        if (v.contains("code"))
            n = &v["code"];
        else if (v.contains("value"))
            n = &v["value"];
    }
    if (!n->is_number_integer())
        throw JsonError{pointer, std::string(field) + " must be a whole number"};
    // The library holds numbers up to 2^64 - 1 as unsigned, and the conversion below would wrap
    // the upper half to negative ones: 18446744073709551615 would become -1, which is in range for
    // a character.
    if (n->is_number_unsigned() && n->get<unsigned long long>() > static_cast<unsigned long long>(INT64_MAX))
        throw JsonError{pointer, std::string(field) + " is far too large"};
    return n->get<long long>();
}

// A missing field gives fallback without a range test; a null does not count as missing and is
// refused by codeOf(). Both bounds are allowed values, and callers rely on them for their
// narrowing casts: 40000 as "target" is refused, where the cast alone would make it -25536.
int intField(const json& o, const char* name, const std::string& pointer, int low, int high, int fallback)
{
    if (!o.contains(name))
        return fallback;
    long long v = codeOf(o[name], pointer + "/" + name, name);
    if (v < low || v > high)
        throw JsonError{pointer + "/" + name,
                        std::string(name) + " " + std::to_string(v) + " is not between " + std::to_string(low) +
                            " and " + std::to_string(high)};
    return static_cast<int>(v);
}

// Missing and null both mean an empty list. One bad entry throws, so a list is read whole or not
// at all.
std::vector<ListEntry> listOf(const json& o, const char* name, const std::string& pointer)
{
    std::vector<ListEntry> list;
    if (!o.contains(name) || o[name].is_null())
        return list;
    const json& a = o[name];
    if (!a.is_array())
        throw JsonError{pointer + "/" + name, std::string(name) + " must be a list"};
    for (size_t i = 0; i < a.size(); ++i) {
        std::string at = pointer + "/" + name + "/" + std::to_string(i);
        if (!a[i].is_object())
            throw JsonError{at, "a list entry must be an object {value, param, text}"};
        ListEntry e;
        e.value = static_cast<int16_t>(intField(a[i], "value", at, -32768, 32767, 0));
        e.param = static_cast<int16_t>(intField(a[i], "param", at, -32768, 32767, 0));
        if (a[i].contains("text")) {
            if (!a[i]["text"].is_string())
                throw JsonError{at + "/text", "text must be a string"};
            e.text = utf8ToCp1252(a[i]["text"].get<std::string>());
        }
        list.push_back(std::move(e));
    }
    return list;
}

// Declared ahead because orderOf() and planOf() call each other through nested plans.
PhasePlan planOf(const json& p, const std::string& pointer, int depth);

// The two flags report whether the script gave these fields, which the Order alone cannot tell: a
// missing listKind and an explicit LIST_NONE look alike there. A null nestedPlan counts as not
// given.
Order orderOf(const json& o, const std::string& pointer, int depth, bool& listKindGiven, bool& nestedGiven)
{
    if (!o.is_object())
        throw JsonError{pointer, "an order must be an object"};
    Order order;
    order.action = intField(o, "action", pointer, 0, kActionKindCount - 1, EMPTY_ACTION);
    order.target = static_cast<int16_t>(intField(o, "target", pointer, -32768, 32767, 0));
    order.param2 = static_cast<int16_t>(intField(o, "param2", pointer, -32768, 32767, 0));
    listKindGiven = o.contains("listKind");
    order.listKind = static_cast<uint8_t>(intField(o, "listKind", pointer, 0, 255, LIST_NONE));
    order.list = listOf(o, "list", pointer);
    order.extra = static_cast<uint8_t>(intField(o, "extra", pointer, 0, 255, 0));
    nestedGiven = o.contains("nestedPlan") && !o["nestedPlan"].is_null();
    if (nestedGiven) {
        // Tested before the recursion, so the depth of the calls is bounded too. A block's own
        // orders are at depth 0, a plan nested in one of them at depth 1.
        if (depth + 1 >= kMaxPlanNesting)
            throw JsonError{pointer + "/nestedPlan", "the nested plans nest too deep"};
        order.nestedPlan = std::make_unique<PhasePlan>(planOf(o["nestedPlan"], pointer + "/nestedPlan", depth + 1));
    }
    return order;
}

// A plan's phases and start (firstPhase, lastPhase, startX, startY) are the turn's: they are not
// read, so that they mean the same however the output counts phases.
PhasePlan planOf(const json& p, const std::string& pointer, int depth)
{
    if (!p.is_object())
        throw JsonError{pointer, "a plan must be an object"};
    PhasePlan plan;
    plan.specialPlan = listOf(p, "specialPlan", pointer);
    if (p.contains("orders")) {
        const json& orders = p["orders"];
        if (!orders.is_array() || orders.size() > static_cast<size_t>(kPhaseCount))
            throw JsonError{pointer + "/orders", "orders must be a list of at most 5 orders"};
        for (size_t i = 0; i < orders.size(); ++i) {
            bool listKindGiven = false, nestedGiven = false;
            plan.orders[i] = orderOf(orders[i], pointer + "/orders/" + std::to_string(i), depth, listKindGiven,
                                     nestedGiven);
        }
    }
    return plan;
}

// The orders of the JSON form: every block of an own plan (nested blocks come with the order
// that owns them), its special plan and its five phases.
std::vector<ScriptedOrder> ordersOfJson(const json& root, const JsonLines& lines, std::vector<ScriptRefusal>& refusals)
{
    std::vector<ScriptedOrder> out;
    if (!root.is_object() || !root.contains("blocks") || !root["blocks"].is_array()) {
        refusals.push_back({1, "the JSON form is an object with a list \"blocks\", as orders --json prints it"});
        return out;
    }
    const json& blocks = root["blocks"];
    for (size_t b = 0; b < blocks.size(); ++b) {
        std::string pointer = "/blocks/" + std::to_string(b);
        // Errors are caught at two levels. A bad order costs only itself; an error in the block,
        // its special plan or its list of orders ends that block, and the next block is still
        // read.
        try {
            const json& block = blocks[b];
            if (!block.is_object())
                throw JsonError{pointer, "a block must be an object"};
            if (block.value("nested", false) || !block.contains("plan") || block["plan"].is_null())
                continue;
            int c = intField(block, "character", pointer, -1, 32767, -1);
            const json& plan = block["plan"];
            std::string planPointer = pointer + "/plan";
            if (!plan.is_object())
                throw JsonError{planPointer, "a plan must be an object"};
            ScriptedOrder special;
            special.line = lines.lineOf(planPointer + "/specialPlan");
            special.character = c;
            special.phase = -1;
            special.order.list = listOf(plan, "specialPlan", planPointer);
            // An empty or null specialPlan is passed on as an order with an empty list; only a
            // missing key adds nothing.
            if (plan.contains("specialPlan"))
                out.push_back(std::move(special));
            if (!plan.contains("orders"))
                continue;
            const json& orders = plan["orders"];
            if (!orders.is_array() || orders.size() > static_cast<size_t>(kPhaseCount))
                throw JsonError{planPointer + "/orders", "orders must be a list of at most 5 orders"};
            for (size_t i = 0; i < orders.size(); ++i) {
                std::string at = planPointer + "/orders/" + std::to_string(i);
                ScriptedOrder so;
                so.line = lines.lineOf(at);
                so.character = c;
                // The position in the list is the phase, so leaving an order out shifts the ones
                // behind it.
                so.phase = static_cast<int>(i);
                try {
                    so.order = orderOf(orders[i], at, 0, so.listKindGiven, so.nestedGiven);
                } catch (const JsonError& e) {
                    refusals.push_back({lines.lineOf(e.pointer), e.reason});
                    continue;
                }
                out.push_back(std::move(so));
            }
        } catch (const JsonError& e) {
            refusals.push_back({lines.lineOf(e.pointer), e.reason});
        }
    }
    return out;
}

int runSetOrders(const std::vector<std::string>& args)
{
    for (const std::string& a : args)
        if (isOption(a))
            return usageError("set-orders", unexpected(a));
    if (args.size() < 2)
        return usageError("set-orders", args.empty() ? "missing XKFILE" : "missing ORDERS");
    if (args.size() > 2)
        return usageError("set-orders", unexpected(args[2]));
    const std::string& scriptPath = args[1];
    FileRead script = readRegularFile(scriptPath, kScriptSizeLimit);
    if (!script) {
        std::fprintf(stderr, "marldesk-cli: cannot read the orders from %s\n", scriptPath.c_str());
        return 1;
    }
    StderrUserInterface ui;
    std::unique_ptr<GameDocument> doc = openHeadlessWithDefaults(args[0], ui);
    if (!doc)
        return 1;

    std::string_view text = script.bytes;
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    // Used only to pick the form. Leading blank lines stay in text, so line numbers still match
    // the script file. A script of nothing but blanks goes to the line form.
    size_t first = text.find_first_not_of(" \t\r\n");
    std::vector<ScriptedOrder> orders;
    std::vector<ScriptRefusal> refusals;
    if (first != std::string_view::npos && (text[first] == '{' || text[first] == '[')) {
        // With exceptions off, a syntax error gives a discarded value instead of a throw. A root
        // that is a list parses here and is then refused by ordersOfJson().
        json root = json::parse(text.begin(), text.end(), nullptr, false);
        if (root.is_discarded()) {
            std::fprintf(stderr, "marldesk-cli: %s is not valid JSON\n", scriptPath.c_str());
            return 1;
        }
        orders = ordersOfJson(root, JsonLines(text), refusals);
    } else {
        // The line form is UTF-8 like the JSON form; the game's texts are Windows-1252.
        ParsedScript parsed = parseOrderLines(*doc, utf8ToCp1252(text));
        orders = std::move(parsed.orders);
        refusals = std::move(parsed.refusals);
    }
    // The orders that were read are checked even beside lines that were not: every refusal is
    // listed at once.  The document is not saved then, whatever the check stored in it.
    for (ScriptRefusal& r : applyScriptedOrders(*doc, orders))
        refusals.push_back(std::move(r));
    if (!refusals.empty()) {
        // Reading and checking each add their own refusals; the stable sort merges them by line
        // and keeps those of one line in the order they arose.
        std::stable_sort(refusals.begin(), refusals.end(),
                         [](const ScriptRefusal& a, const ScriptRefusal& b) { return a.line < b.line; });
        for (const ScriptRefusal& r : refusals)
            std::fprintf(stderr, "%s:%d: %s\n", scriptPath.c_str(), r.line, cp1252ToUtf8(r.reason).c_str());
        std::fprintf(stderr, "marldesk-cli: %zu order%s refused; the moves file was not written\n", refusals.size(),
                     refusals.size() == 1 ? "" : "s");
        return 1;
    }
    // This command takes no --force: when the answer is no, the run ends with status 1 and the
    // orders applied to the document are dropped with it.
    if (!confirmCutTurnSave(*doc, CutTurnSave::MovesFile, movesFilePath(doc->pathName)))
        return 1;
    return saveMovesFile(*doc, doc->pathName) ? 0 : 1;
}

const CommandRegistration registration("set-orders",
                                       "XKFILE ORDERS.json|ORDERS.txt    check orders from a script and save them",
                                       runSetOrders);

}  // namespace
}  // namespace marl::cli
