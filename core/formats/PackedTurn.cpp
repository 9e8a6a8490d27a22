/*
 * Recognises a packed turn and unpacks its turn files into the folder where the archive lies.
 * unpackTurn works in two passes: the first reads the archive, decides a fate for each member and
 * compares it with what is on disk, and the second writes. Refusals and the question about
 * replacing files come before the first write, so turning the archive down leaves the folder as it
 * was.
 */
#include "core/formats/PackedTurn.h"

#include <sys/stat.h>

#include <fstream>

#include "core/formats/FileNames.h"
#include "core/formats/ZipArchive.h"
#include "core/support/FileBytes.h"
#include "core/support/Format.h"
#include "core/support/MessageText.h"
#include "core/support/SafeFile.h"
#include "core/support/UserInterface.h"

namespace marl {

bool isPackedFile(const std::string& path)
{
    // Testing for a regular file first keeps the open below from blocking on something like a
    // named pipe.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    std::ifstream in(path, std::ios::binary);
    char head[2] = {};
    // A file shorter than two bytes fails the read and counts as not packed.
    return in.read(head, 2) && looksLikeZip(std::string_view(head, 2));
}

bool isTurnMemberName(const std::string& fileName)
{
    std::string name = splitName(fileName).name;
    return name.starts_with("XK") || name.starts_with("SE") || name.starts_with("AH") || name.starts_with("AUX");
}

// With `replace` set, differing files are overwritten without asking. A refusal has shown its
// message by the time this returns; a "no" from the player sets `declined` as well, so callers can
// tell the two apart.
UnpackReport unpackTurn(const std::string& archivePath, UserInterface& ui, bool replace)
{
    UnpackReport report;
    const std::string shown = filePathText(archivePath);
    auto refuse = [&](const std::string& reason) {
        ui.messageBox(format("The packed file '%s' was not unpacked: %s.", shown.c_str(), reason.c_str()));
        report.ok = false;
        return report;
    };

    FileRead file = readRegularFile(archivePath, kPackedFileSizeLimit);
    switch (file.problem) {
    case FileReadProblem::None: break;
    // The shift turns bytes into whole megabytes: 1048576 >> 20 is 1.
    case FileReadProblem::TooLarge: return refuse(format("it is larger than %zu MB", kPackedFileSizeLimit >> 20));
    case FileReadProblem::NotRegularFile: return refuse("it is not a regular file");
    case FileReadProblem::CannotOpen:
    case FileReadProblem::ReadError: return refuse("it cannot be read");
    }
    ArchiveContents contents = readZipArchive(file.bytes);
    if (!contents)
        return refuse(contents.refusal);

    const std::string folder = splitName(archivePath).directory;
    DirectoryListing listing(folder);
    struct stat archiveStat {};
    ::stat(archivePath.c_str(), &archiveStat);
    // Points into contents.members, which must therefore stay unchanged until the writing loop
    // ends.
    std::vector<const ArchiveMember*> toWrite;
    std::vector<std::string> different;
    for (const ArchiveMember& m : contents.members) {
        // Members that are not turn files keep this fate: they are listed in the report but never
        // written.
        UnpackedMember out{m.name, {}, MemberFate::NotTurnFile};
        if (isTurnMemberName(m.name)) {
            // A file already there under another letter case is the one the program would find.
            std::optional<std::string> existing = listing.find(m.name);
            out.path = existing ? *existing : folder + m.name;
            struct stat st;
            // lstat looks at a symbolic link itself, so a link in the folder is refused as not
            // regular instead of being written through.
            if (::lstat(out.path.c_str(), &st) == 0) {
                if (!S_ISREG(st.st_mode))
                    return refuse(format("'%s' in its folder is not a regular file", m.name.c_str()));
                // Device and inode together identify a file whatever its name, so this also
                // catches the archive under another spelling or a hard link.
                if (st.st_dev == archiveStat.st_dev && st.st_ino == archiveStat.st_ino)
                    return refuse(format("its member '%s' would replace the packed file itself", m.name.c_str()));
                // A file that cannot be read yields no bytes to compare and counts as different,
                // so the player is asked before it is replaced.
                std::optional<std::string> old = readFileBytes(out.path);
                if (old && *old == m.bytes) {
                    out.fate = MemberFate::Identical;
                } else {
                    different.push_back(splitName(out.path).fileName);
                    out.fate = MemberFate::Written;
                }
            } else {
                out.fate = MemberFate::Written;
            }
            if (out.fate == MemberFate::Written)
                toWrite.push_back(&m);
            // The first XK member wins, even when it is identical and needs no writing.
            if (report.turnFile.empty() && splitName(m.name).name.starts_with("XK"))
                report.turnFile = out.path;
        }
        report.members.push_back(std::move(out));
    }
    if (report.turnFile.empty())
        return refuse("it holds no turn-result (XK) file");

    if (!different.empty() && !replace) {
        std::string list;
        for (const std::string& name : different)
            list += "\r\n    " + filePathText(name);
        std::string question = format("These files beside the packed file '%s' differ from the ones it holds "
                                      "and would be replaced:%s\r\nReplace them?",
                                      shown.c_str(), list.c_str());
        if (ui.messageBox(question, kDefaultCaption, MessageIcon::Question, MessageButtons::YesNoDefaultNo) !=
            MessageResult::Yes) {
            report.ok = false;
            report.declined = true;
            return report;
        }
    }

    // `next` walks toWrite in step with the members marked Written. Both were filled in the same
    // order in one loop, so the fate and the pointer must always be set together.
    size_t next = 0;
    for (const UnpackedMember& m : report.members) {
        if (m.fate != MemberFate::Written)
            continue;
        const ArchiveMember& member = *toWrite[next++];
        // A failure stops here, and files written earlier in the loop stay in place.
        if (WriteResult written = writeFileSafely(m.path, member.bytes); !written) {
            ui.messageBox(format("The packed file '%s' could not be unpacked: %s", shown.c_str(),
                                 filePathText(written.error).c_str()));
            report.ok = false;
            return report;
        }
    }
    report.ok = true;
    return report;
}

}  // namespace marl
