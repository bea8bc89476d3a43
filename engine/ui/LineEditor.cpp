/*
 * Edits a UTF-8 line as bytes, with caret moves that step over whole characters. Backspace and
 * Delete are built on those moves: they erase what lies between the old and new caret. Committed
 * lines go to the history, and while older ones are shown the unfinished line waits in draft_.
 */
#include "engine/ui/LineEditor.h"

namespace ho {
namespace {

// Continuation bytes have the form 10xxxxxx: of the two bytes C3 A9 for "é", only A9 matches.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

void LineEditor::Insert(std::string_view utf8) {
    std::string clean;
    clean.reserve(utf8.size());
    for (char c : utf8) {
        auto byte = static_cast<unsigned char>(c);
        // Compared unsigned, so bytes from 0x80 up, the parts of multi-byte characters, are kept.
        if (byte >= 0x20 && byte != 0x7F)
            clean += c;
    }
    text_.insert(caret_, clean);
    caret_ += clean.size();
}

void LineEditor::Backspace() {
    if (caret_ == 0)
        return;
    size_t start = caret_;
    MoveLeft();
    text_.erase(caret_, start - caret_);
}

void LineEditor::Delete() {
    size_t start = caret_;
    MoveRight();
    text_.erase(start, caret_ - start);
    caret_ = start;
}

void LineEditor::MoveLeft() {
    while (caret_ > 0) {
        --caret_;
        if (!IsContinuation(text_[caret_]))
            break;
    }
}

void LineEditor::MoveRight() {
    if (caret_ < text_.size())
        ++caret_;
    while (caret_ < text_.size() && IsContinuation(text_[caret_]))
        ++caret_;
}

void LineEditor::MoveHome() {
    caret_ = 0;
}

void LineEditor::MoveEnd() {
    caret_ = text_.size();
}

void LineEditor::Replace(std::string text) {
    text_ = std::move(text);
    caret_ = text_.size();
}

void LineEditor::HistoryUp() {
    if (browsing_ == 0 || history_.empty())
        return;
    // Saved only on leaving the draft; a later step up would overwrite it with a recalled line.
    if (browsing_ == history_.size())
        draft_ = text_;
    --browsing_;
    Replace(history_[browsing_]);
}

void LineEditor::HistoryDown() {
    if (browsing_ >= history_.size())
        return;
    ++browsing_;
    Replace(browsing_ == history_.size() ? std::move(draft_) : history_[browsing_]);
}

std::string LineEditor::Commit() {
    std::string line = std::move(text_);
    text_.clear();
    caret_ = 0;
    draft_.clear();
    bool blank = line.find_first_not_of(' ') == std::string::npos;
    if (!blank && (history_.empty() || history_.back() != line)) {
        history_.push_back(line);
        while (history_.size() > historyLimit)
            history_.pop_front();
    }
    // Set after trimming, so that it matches the final size and means the draft.
    browsing_ = history_.size();
    return line;
}

}  // namespace ho
