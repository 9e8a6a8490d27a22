#include "core/analysis/FindInFiles.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

#include "core/formats/FileNames.h"
#include "core/model/GameDocument.h"
#include "core/support/Format.h"
#include "core/support/UserInterface.h"

namespace marl {

namespace {

constexpr size_t kNowhere = static_cast<size_t>(-1);

// The occurrence that ends first among those that begin at or after a position, remembered: the
// search asks for it at every line of a context block, and it stays the answer until the search
// has passed its beginning.
class NextOccurrence {
public:
    NextOccurrence(const MultiStringFinder& finder, std::string_view text) : finder_(finder), text_(text) {}

    std::optional<MultiStringFinder::Occurrence> from(size_t position)
    {
        if (!known_ || position < from_ || (found_ && found_->begin < position)) {
            found_ = finder_.firstEnding(text_, position, &memo_);
            from_ = position;
            known_ = true;
        }
        return found_;
    }

private:
    const MultiStringFinder& finder_;
    std::string_view text_;
    size_t from_ = 0;
    bool known_ = false;
    std::optional<MultiStringFinder::Occurrence> found_;
    MultiStringFinder::Memo memo_;
};

// Last '\n' in text[from, to); kNowhere when there is none.
size_t lastNewline(std::string_view text, size_t from, size_t to)
{
    if (to <= from)
        return kNowhere;
#if defined(__GLIBC__)
    const void* at = ::memrchr(text.data() + from, '\n', to - from);
    return at ? static_cast<size_t>(static_cast<const char*>(at) - text.data()) : kNowhere;
#else
    for (size_t i = to; i > from; --i)
        if (text[i - 1] == '\n')
            return i - 1;
    return kNowhere;
#endif
}

// Walks a text by search lines: each line without its line end and trailing carriage returns,
// cut into pieces of at most kSearchPieceLength characters (an empty line is one empty piece).
class PieceWalker {
public:
    explicit PieceWalker(std::string_view text) : text_(text) { startLine(0); }

    bool atEnd() const { return ended_; }
    size_t begin() const { return begin_; }
    size_t end() const { return std::min(begin_ + kSearchPieceLength, contentEnd_); }
    std::string_view piece() const { return text_.substr(begin_, end() - begin_); }

    void advance()
    {
        size_t next = begin_ + kSearchPieceLength;
        if (next < contentEnd_)
            begin_ = next;
        else
            startLine(lineNext_);
    }

    void startLine(size_t pos)
    {
        if (pos >= text_.size()) {
            begin_ = contentEnd_ = lineNext_ = text_.size();
            ended_ = true;
            return;
        }
        const void* nl = std::memchr(text_.data() + pos, '\n', text_.size() - pos);
        size_t lineEnd = nl ? static_cast<size_t>(static_cast<const char*>(nl) - text_.data()) : text_.size();
        lineNext_ = nl ? lineEnd + 1 : text_.size();
        while (lineEnd > pos && text_[lineEnd - 1] == '\r')
            --lineEnd;
        begin_ = pos;
        contentEnd_ = lineEnd;
        ended_ = false;
    }

private:
    std::string_view text_;
    size_t begin_ = 0;
    size_t contentEnd_ = 0;
    size_t lineNext_ = 0;
    bool ended_ = false;
};

struct HistoryLine {
    std::string_view text;
    bool matches = false;
};

void appendHistory(std::vector<std::string>& out, const HistoryLine& h, SearchFindings* findings)
{
    std::string line;
    line.reserve(h.text.size() + 2);
    line += h.matches ? "> " : "  ";
    line += h.text;
    out.push_back(std::move(line));
    if (findings)
        findings->files.back().blocks.back().push_back({std::string(h.text), h.matches});
}

}  // namespace

namespace {

// A string with a line end can never lie inside one line.
std::vector<std::string> searchedStrings(const std::array<std::string, 5>& strings)
{
    std::vector<std::string> out;
    for (const std::string& s : strings)
        if (!s.empty() && s.find('\n') == std::string::npos)
            out.push_back(s);
    return out;
}

}  // namespace

ResultsFileSearch::ResultsFileSearch(const std::array<std::string, 5>& strings) : finder_(searchedStrings(strings)) {}

bool ResultsFileSearch::searchText(std::string_view text, int turn, int king, std::vector<std::string>& out) const
{
    if (finder_.empty())
        return true;
    // A piece shows a match when an occurrence lies wholly inside it: when the occurrence that
    // ends first among those beginning in it or later ends inside it.
    NextOccurrence next(finder_, text);

    std::array<HistoryLine, 3> history{};  // H0 oldest; empty lines before the file's first
    int counter = 0;
    bool newBlock = false;
    bool written = false;
    PieceWalker walker(text);
    while (!walker.atEnd()) {
        size_t b = walker.begin();
        if (counter == 0) {
            // Nothing to write until the next occurrence: skip to three lines before its line.
            std::optional<MultiStringFinder::Occurrence> ahead = next.from(b);
            if (!ahead)
                break;
            size_t o = ahead->begin;
            size_t nl = lastNewline(text, b, o);
            if (nl != kNowhere) {
                size_t r = nl + 1;
                int back = 0;
                while (back < 3) {
                    size_t prev = lastNewline(text, b, r - 1);
                    if (prev == kNowhere)
                        break;
                    r = prev + 1;
                    ++back;
                }
                if (back == 3 && r > b) {
                    walker.startLine(r);
                    b = r;
                }
            }
        }
        size_t e = walker.end();
        std::optional<MultiStringFinder::Occurrence> occurrence = next.from(b);
        bool matches = occurrence && occurrence->end <= e;
        if (matches) {
            if (counter == 0)
                newBlock = true;
            counter = 7;
        }
        if (counter > 0) {
            if (out.size() >= kSearchLineLimit) {
                out.emplace_back();
                out.emplace_back(kSearchTerminated);
                if (findings_)
                    findings_->terminated = true;
                return false;
            }
            if (newBlock && written)
                out.emplace_back("------");
            if (!written) {
                out.emplace_back();
                out.push_back(format("MATCHING LINES IN RESULTS FOR TURN %d KING #%d", turn, king));
                written = true;
                if (findings_)
                    findings_->files.push_back({turn, king, {}});
            }
            if (newBlock && findings_)
                findings_->files.back().blocks.emplace_back();
            newBlock = false;
            appendHistory(out, history[0], findings_);
            --counter;
        }
        history[0] = history[1];
        history[1] = history[2];
        history[2] = {walker.piece(), matches};
        walker.advance();
    }
    for (size_t h = 0; h < 3 && counter > 0; ++h, --counter)
        appendHistory(out, history[h], findings_);
    return true;
}

bool ResultsFileSearch::searchFile(const std::string& path, int turn, int king, std::vector<std::string>& out)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return true;
    // Read straight into the buffer, at the size the file has: a results text is read once,
    // not copied through a chunk.  A file that grows meanwhile is read on to its end.
    buffer_.clear();
    long size = std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1;
    bool failed = std::fseek(f, 0, SEEK_SET) != 0;
    if (!failed && size > 0) {
        buffer_.resize(static_cast<size_t>(size));
        buffer_.resize(std::fread(buffer_.data(), 1, buffer_.size(), f));
    }
    char chunk[4096];
    for (size_t n; !failed && (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
        buffer_.append(chunk, n);
    failed = failed || std::ferror(f) != 0;
    std::fclose(f);
    if (failed)
        return true;  // a file that cannot be read is skipped like a missing one
    return searchText(buffer_, turn, king, out);
}

void findInFiles(GameDocument& doc, const SearchDialogSettings& settings, SearchFindings* findings)
{
    WaitCursor wait(doc.ui());
    doc.searchText.clear();
    doc.searchText.reserve(500);
    doc.searchText.emplace_back(kSearchHeading);
    ResultsFileSearch search(settings.strings);
    search.recordInto(findings);
    if (search.hasNeedles()) {
        DirectoryListing folder(splitName(doc.pathName).directory);
        int years = std::clamp(settings.years, 0, 50);
        int kingdoms = std::min<int>(doc.kingdomCount, kKingdomSlots);
        bool stopped = false;
        for (int i = std::max(0, doc.turn - years); i <= doc.turn && !stopped; ++i) {
            int first = settings.allKings ? 0 : doc.kingNumber;
            int last = settings.allKings ? kingdoms - 1 : doc.kingNumber;
            for (int j = first; j <= last && !stopped; ++j) {
                std::optional<std::string> path = folder.find(format("SE%dT%d.K%d", doc.gameNumber, i, j));
                if (path)
                    stopped = !search.searchFile(*path, i, j, doc.searchText);
            }
        }
    }
    appendMatchingNotes(doc, settings, doc.searchText);
    if (doc.searchText.size() < 2) {
        doc.searchText.emplace_back();
        doc.searchText.emplace_back(kNoMatchingLines);
    }
    doc.updateAllViews(nullptr, Hint::Texts);
}

void appendMatchingNotes(const GameDocument& doc, const SearchDialogSettings& settings, std::vector<std::string>& out)
{
    MultiStringFinder finder(std::vector<std::string>(settings.strings.begin(), settings.strings.end()));
    if (finder.empty() || out.size() >= kSearchLineLimit)
        return;
    bool heading = false;
    for (const Note& n : doc.notes.notes) {
        std::string line = n.subject == NoteSubject::Province
                               ? format("%02d%02d %s: %s", n.id / kMapRows + 1, n.id % kMapRows + 1,
                                        doc.provinceName(n.id / kMapRows, n.id % kMapRows).c_str(), n.text.c_str())
                               : format("%s (%d): %s", doc.validCharacter(n.id) ? doc.character(n.id).name.c_str() : "",
                                        n.id, n.text.c_str());
        if (!finder.firstBeginning(line, 0))
            continue;
        if (!heading) {
            out.emplace_back();
            out.emplace_back(kNotesHeading);
            heading = true;
        }
        out.push_back(std::move(line));
    }
}

}  // namespace marl
