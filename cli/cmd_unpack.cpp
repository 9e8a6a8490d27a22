// marldesk-cli unpack ARCHIVE [--force]: unpacks a packed turn's files beside it and names the
// turn-result file to open.  --force: replace files there that differ from the archive's.
#include <cstdio>

#include "cli/CliSupport.h"
#include "cli/Command.h"
#include "core/formats/PackedTurn.h"
#include "core/support/StderrUserInterface.h"

namespace marl::cli {
namespace {

const char* fateText(MemberFate fate)
{
    // With no default label, compilers that check switches over enums can warn when a MemberFate
    // is added without a text here.
    switch (fate) {
    case MemberFate::Written: return "unpacked";
    case MemberFate::Identical: return "identical, passed over";
    case MemberFate::NotTurnFile: return "not a turn file, left in the archive";
    }
    // Reached only for a value that matches none of the cases.
    return "";
}

int runUnpack(const std::vector<std::string>& args)
{
    std::string archive;
    bool force = false;
    for (const std::string& a : args) {
        if (a == "--force")
            force = true;
        else if (archive.empty() && !isOption(a))
            archive = a;
        else
            return usageError("unpack", unexpected(a));
    }
    if (archive.empty())
        return usageError("unpack", "missing ARCHIVE");
    StderrUserInterface ui;
    // Tested before unpacking, so that a file of another kind gets a message that names it.
    if (!isPackedFile(archive)) {
        std::fprintf(stderr, "marldesk-cli: %s is not a packed turn (a zip archive)\n", archive.c_str());
        return 1;
    }
    UnpackReport report = unpackTurn(archive, ui, force);
    if (!report.ok) {
        // The declined flag tells a refusal over differing files from other failures, which get no
        // message here, only status 1. Either way no member lines are printed.
        if (report.declined)
            std::fprintf(stderr, "marldesk-cli: nothing was unpacked; --force replaces the files that differ\n");
        return 1;
    }
    // The list can also hold members left in the archive, so each name is printed with what became
    // of it.
    for (const UnpackedMember& m : report.members)
        std::printf("%s: %s\n", m.name.c_str(), fateText(m.fate));
    std::printf("turn file: %s\n", report.turnFile.c_str());
    return 0;
}

const CommandRegistration registration("unpack", "ARCHIVE [--force]    unpack a packed turn's files beside it",
                                       runUnpack);

}  // namespace
}  // namespace marl::cli
