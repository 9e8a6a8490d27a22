#pragma once
// A document read from a turn file that ended early lacks what was not read.  Saving it over a
// moves or aux file that a complete reading wrote would drop that part of the file, so the
// player is asked first (the command-line tool refuses unless told to go ahead).
#include <optional>
#include <string>

namespace marl {

class GameDocument;

enum class CutTurnSave { MovesFile, AuxFile };

// The question to ask before the save of `kind` writes `path`; nullopt when the turn file was
// read whole or no file is at `path` yet (nothing can be lost).
std::optional<std::string> cutTurnSaveQuestion(const GameDocument& doc, CutTurnSave kind, const std::string& path);

// Asks it (default No) when there is one; true when the save may go ahead.
bool confirmCutTurnSave(GameDocument& doc, CutTurnSave kind, const std::string& path);

}  // namespace marl
