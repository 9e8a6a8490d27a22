#include "core/document/Manual.h"

#include <algorithm>
#include <cstring>

namespace marl {
namespace {

constexpr const char* kXkFile =
    "XKFILE is a turn-result file (xk<game>t<turn>.k<king>, in any letter case).  It is opened as the "
    "application opens it: the kind checks, the previous turn's results text, the saved orders.";

const ManualItem kJsonOption{"--json", "Print the same information as one JSON object (see JSON OUTPUT)."};

std::vector<ManualSection> cliSections()
{
    return {
        {"JSON OUTPUT",
         "With --json the commands orders, check, analysis, simulate and find print one JSON object "
         "instead of the text.  Texts from the game's files are written as UTF-8.  Numbers of "
         "characters and kingdoms are their numbers in the game; phases count from 1; provinces are "
         "four-digit ids (column and row, both from 01).  The fields of each command are listed with "
         "the command above.",
         {}},
        {"EXIT STATUS",
         nullptr,
         {{"0", "The command did its work."},
          {"1", "The turn file (or another file the command needs) did not open or could not be written; "
                "the reason goes to standard error."},
          {"2", "The command line is wrong: the usage goes to standard error."}}},
        {"ENVIRONMENT",
         nullptr,
         {{"MARLDESK_INI", "The profile file to read the settings from, instead of the one in the "
                           "configuration folder."},
          {"XDG_CONFIG_HOME", "The configuration folder (default ~/.config); the profile is "
                              "$XDG_CONFIG_HOME/Marldesk/MARLDESK.INI."}}},
        {"FILES",
         nullptr,
         {{"~/.config/Marldesk/MARLDESK.INI", "The profile shared with marldesk.  results, turn-text, "
                                               "text-map, batch-merge, aux-merge, aux-save, check, analysis and find "
                                               "read the display options of the results text and the heraldry "
                                               "directory from it; info, dump, orders, save-moves and simulate use "
                                               "every display option and only the installed heraldry, whatever it "
                                               "says."},
          {"xk<game>t<turn>.k<king>", "Turn-result files; se<game>t<turn>.k<king> beside them are the "
                                      "moderator's results texts, qv... the moves files, aux<game>.k<king> "
                                      "the auxiliary files, ah... the heraldry files of kingdoms."},
          {"/usr/share/marldesk/heraldry", "The 27 ancestral heraldry symbol files (*.HER) installed with the "
                                           "programs."}}},
        {"SEE ALSO", "marldesk(1)", {}},
    };
}

std::vector<ManualCommand> cliCommands()
{
    return {
        {"analysis",
         "XKFILE [--batch] [--json]",
         "Prints the analysis of hero movements of every foreign kingdom, as the Analysis Window shows it.",
         {{"--batch", "First open the turn files of up to four earlier turns in the same folder and "
                      "batch-merge every turn (Batch Analysis)."},
          kJsonOption},
         {{"batch", "Whether --batch was given."},
          {"kingdoms", "One object a foreign kingdom: kingdom (its number), name, characters."},
          {"characters", "One object a character seen: character, name, information (false when "
                         "nothing is known), turn (of the last sighting, or null), province (id, or null "
                         "when the position is unknown), provinceName, notes (the report lines)."}}},
        {"aux-merge", "XKFILE", "Prints the results text after merging the auxiliary files of the game beside XKFILE.", {}, {}},
        {"aux-save", "XKFILE [--force]",
         "Saves the auxiliary file AUX<game>.K<king> beside XKFILE and prints its path.  From a turn file "
         "that was cut short it does not replace an existing file: it prints the question the program "
         "would ask and exits with status 1.",
         {{"--force", "Replace the existing file even from a turn file that was cut short."}},
         {}},
        {"batch-merge", "XKFILE",
         "Prints the results text after merging every allied turn file of the same game and turn and the "
         "auxiliary files beside XKFILE, as batch analysis does.",
         {}, {}},
        {"changes",
         "XKFILE [--previous XKFILE] [--json]",
         "Prints what changed since the turn before, as the Changes Since Last Turn window lists it: the "
         "kingdom's treasury and income, then province by province (in the order of their numbers) owners, "
         "taxes, information levels, features, armies, foreign characters and the player's own characters, "
         "each line followed by the turn data it came from in brackets.  The turn before is the file of "
         "turn N-1 of the same game and king in the same folder (any letter case).  When there is none, it "
         "says so and exits with status 0; a turn before that is damaged or cut short is named and nothing "
         "is compared.",
         {{"--previous XKFILE", "Compare with this turn file instead of the turn before."}, kJsonOption},
         {{"current", "The open turn: turn, file."},
          {"previous", "The turn compared with: turn, file; null when there is none or it is damaged."},
          {"problems", "The damaged turn named, with what is wrong with it (empty when none)."},
          {"changes", "One object a change, in the order of the text: kind (treasury, income, owner, tax, "
                      "information, feature-appeared, feature-vanished, feature-guard, army-appeared, "
                      "army-moved, army-changed, army-vanished, character-appeared, character-moved, "
                      "character-buried, character-vanished, own-joined, own-left, own-place, own-health, "
                      "own-skill, own-item, own-status), province (the id it is listed under, null for the "
                      "kingdom's own entries), provinceName (its heading), from (the id a move started in, "
                      "else null), subject (the character, army or feature number, else null), before and "
                      "after (the two turns' values as text, empty where there was none), text (the line), "
                      "source (the turn data: provinces, header, features, armies, located characters, "
                      "character records, statuses, items, or results text SE...)."}}},
        {"check",
         "XKFILE [--json]",
         "Prints the report of Check For Action Errors: the possible problems of the entered orders, "
         "phase by phase, and the basic fiscal forecast.",
         {kJsonOption},
         {{"problems", "A list of {character, phase, text}: the character whose plan has the problem and "
                       "the phase (both null for the treasury warning; phase null when the character has "
                       "no plan)."},
          {"fiscal", "The forecast: treasury, revenues, expenses, available, savings, signingBonuses, "
                     "maintenance, result, sagePercent, sageBonus, expectedTreasury (gold)."},
          {"treasuryWarning", "Whether the expected treasury is below zero."}}},
        {"dump", "XKFILE", "Prints the whole game state as JSON, with the model's field names.", {}, {}},
        {"find",
         "XKFILE [--years N] [--own-only] [--json] STRING...",
         "Find in Files: the lines of the results texts (SE files) of the last N turns of every king, or "
         "only the player's, that hold one of up to five strings, with three lines of context.",
         {{"--years N", "Search the last N turns (0 to 50, default 5)."},
          {"--own-only", "Search only the player's own results texts."},
          {"--", "Ends the options: every argument after it is a search string."},
          kJsonOption},
         {{"strings", "The search strings."},
          {"files", "One object a results text with matches: turn, king, blocks (each a list of lines "
                    "{text, match}, match true for a line that holds a string)."},
          {"terminated", "Whether the search stopped at 2000 lines of output."}}},
        {"info", "XKFILE", "Prints the turn header and the table counts.", {}, {}},
        {"orders",
         "XKFILE [--json]",
         "Prints the orders summary of the turn, as the orders pane shows it.",
         {kJsonOption},
         {{"header", "The lines above the first character's block."},
          {"blocks", "One object a block of the summary: character, name, nested (true for a nested "
                     "plan), lines, plan (the order records the block shows, as dump writes them: "
                     "firstPhase, lastPhase, orders, specialPlan, startX, startY)."},
          {"moderatorComments", "The comments to the moderator: the text of the moves file after the "
                                "orders that belongs to no message, as the file holds it (empty when "
                                "there is none)."}}},
        {"results",
         "XKFILE [--no-discoveries] [--no-treasures] [--no-heroes] [--merge FILE...]",
         "Prints the generated results text (character sheets, other characters, armies, features, sage "
         "discoveries, kingdom summaries), with the display options of the profile.",
         {{"--no-discoveries", "Leave out the sage discoveries."},
          {"--no-treasures", "Leave out the treasures."},
          {"--no-heroes", "Leave out the other kingdoms' heroes."},
          {"--merge FILE...", "Merge these allies' turn files first, in order, as Merge does."}},
         {}},
        {"save-moves", "XKFILE [--out FILE] [--force]",
         "Opens the turn with its saved orders and writes its moves file (QV...) again.  From a turn file "
         "that was cut short it does not replace an existing file: it prints the question the program "
         "would ask and exits with status 1.",
         {{"--out FILE", "Write the moves file to FILE instead of beside the turn file."},
          {"--force", "Replace the existing file even from a turn file that was cut short."}},
         {}},
        {"simulate",
         "WARFILE --xk XKFILE [--seed N] [--runs N] [--json]",
         "Prints the battle report of a saved Attack Simulator battle (.war) fought against the turn's "
         "game state.",
         {{"--xk XKFILE", "The turn whose game state the battle is fought in."},
          {"--seed N", "Start the random numbers as if the time in seconds were N: the same seed gives "
                       "the same report."},
          {"--runs N", "Fight the battle N times instead of 1000."},
          kJsonOption},
         {{"setup", "The battle: province, terrain, island, minWidth, maxWidth, duelChance, "
                    "attackerDuelVictory, attacker and defender."},
          {"attacker, defender", "leader, leaderRace, alignment, tacticsSkill, druidismSkill, "
                                 "explorationPercent, fanaticalFrontUnit, homeProvince, oratoryChance, "
                                 "phantasmalChance, phantasmalLevel, armies."},
          {"armies", "One object an army in battle order: description, race, type, quality, "
                     "fanaticalPercent, level, baseStrength, engagements, averageStrength."},
          {"runs, attackerWins, defenderWins, draws", "How often the battle was fought and how it ended."},
          {"P", "The attacker's chance of victory in whole percent (draws count half)."},
          {"odds", "P to (100 - P)."}}},
        {"stats",
         "XKFILE [--csv|--json]",
         "Prints the Kingdom Statistics table: for every turn of the game in the folder of XKFILE (any "
         "letter case) up to its own and every kingdom any of them shows, the provinces it holds, the exact "
         "taxes known of them (the player's own, and those learnt from allies; tax classes are not counted), "
         "the armies seen and their strength (base strength of the type times experience + 1), and its "
         "living characters seen; the player's treasury and expected revenues per turn.  A damaged or cut "
         "earlier turn is named first and the others are shown.",
         {{"--csv", "Print the table as CSV with the header turn,kingdom,name,provinces,tax,armies,strength,"
                    "characters."},
          kJsonOption},
         {{"turns", "One object a turn, in turn order: turn, treasury and revenues (null without the "
                    "results text), kingdoms (one object a kingdom known: kingdom, name, provinces, tax, "
                    "armies, strength, characters)."},
          {"problems", "The damaged earlier turns, each named with what is wrong with it."}}},
        {"text-map", "XKFILE PROVINCE",
         "Prints the text map Copy Text Map puts on the clipboard, around the province with the four-digit "
         "id PROVINCE (for example 1403).",
         {}, {}},
        {"turn-text", "XKFILE", "Prints the moderator's results text of the turn as the Results Window holds it.", {}, {}},
    };
}

std::string wrapped(std::string_view text, size_t indent, size_t width)
{
    std::string out;
    size_t column = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        if (text.compare(pos, 2, "\n\n") == 0) {
            out += "\n\n";
            column = 0;
            pos += 2;
            continue;
        }
        size_t end = text.find_first_of(" \n", pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view word = text.substr(pos, end - pos);
        if (!word.empty()) {
            if (column == 0) {
                out.append(indent, ' ');
                column = indent;
            } else if (column + 1 + word.size() > width) {
                out += '\n';
                out.append(indent, ' ');
                column = indent;
            } else {
                out += ' ';
                ++column;
            }
            out += word;
            column += word.size();
        }
        pos = end;
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
        if (pos < text.size() && text[pos] == '\n' && text.compare(pos, 2, "\n\n") != 0)
            ++pos;
    }
    if (column > 0)
        out += '\n';
    return out;
}

void appendItems(std::string& out, const std::vector<ManualItem>& items)
{
    for (const ManualItem& item : items) {
        out += "  ";
        out += item.term;
        out += '\n';
        out += wrapped(item.text, 6, 78);
    }
}

// Text for the page's body: backslashes and hyphens escaped, a line never starting with a control
// character.
std::string roff(std::string_view text)
{
    std::string out;
    for (char ch : text) {
        if (ch == '\\')
            out += "\\e";
        else if (ch == '-')
            out += "\\-";
        else
            out += ch;
        if (ch == '\n')
            out += "\\&";
    }
    return out;
}

void roffParagraphs(std::string& out, std::string_view text)
{
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find("\n\n", pos);
        std::string_view para = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        out += ".PP\n" + roff(para) + "\n";
        if (end == std::string_view::npos)
            break;
        pos = end + 2;
    }
}

void roffItems(std::string& out, const std::vector<ManualItem>& items)
{
    for (const ManualItem& item : items)
        out += ".TP\n.B " + roff(item.term) + "\n" + roff(item.text) + "\n";
}

std::string upper(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

}  // namespace

const ManualPage& cliManual()
{
    static const ManualPage page{
        "marldesk-cli",
        "read play-by-mail turn files and prepare moves from scripts",
        {"COMMAND [ARGUMENTS]", "COMMAND --help", "--help", "--version"},
        "marldesk-cli reads the binary turn-result files the moderator sends every player and prints what "
        "the desktop program marldesk shows: the results text, the orders summary, the check of the "
        "orders, the analysis of hero movements, battle simulations, searches through the results texts "
        "of earlier turns.  It needs no display.\n\n"
        "Messages the reading shows go to standard error as CAPTION: TEXT.  Texts from the game's files "
        "(Windows-1252) are written as UTF-8.\n\n"
        "XKFILE below is a turn-result file (xk<game>t<turn>.k<king>, in any letter case).  It is opened as "
        "the application opens it: the kind checks, the previous turn's results text, the saved orders.",
        {{"--help, -h", "Print the list of commands and exit.  After a command: print that command's usage."},
         {"--version", "Print the version and exit."}},
        cliCommands(),
        cliSections(),
    };
    return page;
}

const ManualPage& guiManual()
{
    static const ManualPage page{
        "marldesk",
        "desktop aid for a play-by-mail fantasy strategy game on a hex map",
        {"[XKFILE]", "--export-map OUT.png XKFILE", "--print-map OUT.pdf XKFILE", "--help", "--version"},
        "marldesk opens a kingdom's turn-result file, shows what the kingdom knows on the hex map and in "
        "the results text, and helps the player enter the orders and write the plain-text moves file the "
        "moderator's computer reads.  Without XKFILE it shows the Open dialog at once.\n\n"
        "XKFILE is a turn-result file (xk<game>t<turn>.k<king>, in any letter case); the whole rest of the "
        "command line is taken as its name.  The user guide is /usr/share/doc/marldesk/USER-GUIDE.md; "
        "Help > Contents shows it in the program.",
        {{"--export-map OUT.png XKFILE", "Open the turn without a window and save the whole known map as a "
                                         "PNG image, drawn as the map pane draws it with the display options "
                                         "of the profile."},
         {"--print-map OUT.pdf XKFILE", "Open the turn without a window and print the map into a PDF file."},
         {"--help, -h", "Print the usage and exit."},
         {"--version", "Print the version and exit."}},
        {},
        {{"EXIT STATUS",
          nullptr,
          {{"0", "The program ended normally, or the image or PDF was written."},
           {"1", "The turn did not open, or the image or PDF could not be written (the reason goes to "
                 "standard error)."},
           {"2", "A wrong command line for --export-map or --print-map."}}},
         {"ENVIRONMENT",
          nullptr,
          {{"MARLDESK_INI", "The profile file to use instead of the one in the configuration folder."},
           {"XDG_CONFIG_HOME", "The configuration folder (default ~/.config); the profile is "
                               "$XDG_CONFIG_HOME/Marldesk/MARLDESK.INI."},
           {"QT_QPA_PLATFORM", "The Qt platform; --export-map and --print-map use offscreen unless it is set."}}},
         {"FILES",
          nullptr,
          {{"~/.config/Marldesk/MARLDESK.INI", "The profile: settings, display options, recent files."},
           {"/usr/share/marldesk/heraldry", "The 27 ancestral heraldry symbol files (*.HER)."},
           {"/usr/share/doc/marldesk/USER-GUIDE.md", "The user guide."}}},
         {"SEE ALSO", "marldesk-cli(1)", {}}},
    };
    return page;
}

const ManualCommand* findManualCommand(std::string_view name)
{
    for (const ManualCommand& c : cliManual().commands)
        if (name == c.name)
            return &c;
    return nullptr;
}

std::string commandHelp(const ManualCommand& command)
{
    std::string out = "usage: marldesk-cli " + std::string(command.name) + " " + command.synopsis + "\n\n";
    out += wrapped(command.summary, 0, 78);
    out += "\n" + wrapped(kXkFile, 0, 78);
    if (!command.options.empty()) {
        out += "\noptions:\n";
        appendItems(out, command.options);
    }
    if (!command.jsonFields.empty()) {
        out += "\nJSON fields:\n";
        appendItems(out, command.jsonFields);
    }
    return out;
}

std::string programHelp(const ManualPage& page)
{
    std::string out;
    for (size_t i = 0; i < page.synopsis.size(); ++i)
        out += std::string(i == 0 ? "usage: " : "       ") + page.program + " " + page.synopsis[i] + "\n";
    out += "\n" + wrapped(page.description, 0, 78);
    if (!page.options.empty()) {
        out += "\noptions:\n";
        appendItems(out, page.options);
    }
    return out;
}

std::string manPage(const ManualPage& page, std::string_view version, std::string_view date)
{
    std::string out = ".TH " + upper(page.program) + " 1 \"" + std::string(date) + "\" \"Marldesk " +
                      std::string(version) + "\" \"User Commands\"\n";
    out += ".SH NAME\n" + roff(page.program) + " \\- " + roff(page.purpose) + "\n";
    out += ".SH SYNOPSIS\n";
    for (const char* line : page.synopsis)
        out += ".B " + roff(page.program) + "\n" + roff(line) + "\n.br\n";
    out += ".SH DESCRIPTION\n";
    roffParagraphs(out, page.description);
    if (!page.options.empty()) {
        out += ".SH OPTIONS\n";
        roffItems(out, page.options);
    }
    if (!page.commands.empty()) {
        out += ".SH COMMANDS\n";
        for (const ManualCommand& c : page.commands) {
            out += ".SS " + roff(c.name) + " " + roff(c.synopsis) + "\n";
            roffParagraphs(out, c.summary);
            roffItems(out, c.options);
            if (!c.jsonFields.empty()) {
                out += ".PP\nJSON fields:\n";
                roffItems(out, c.jsonFields);
            }
        }
    }
    for (const ManualSection& s : page.sections) {
        out += ".SH " + roff(s.title) + "\n";
        if (s.text)
            roffParagraphs(out, s.text);
        roffItems(out, s.items);
    }
    return out;
}

}  // namespace marl
