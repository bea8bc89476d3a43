#pragma once
// One line of editable UTF-8 text with a caret and a history of the lines entered before,
// as a command prompt keeps them: up recalls older lines, down newer ones and finally the
// line that was being typed. The caret is a byte offset that always sits between whole
// characters; typed control characters (line breaks, tabs) are dropped, so the line stays
// one line.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace ho {

class LineEditor {
public:
    size_t historyLimit = 50;  // lines remembered; the oldest go first

    const std::string& text() const { return text_; }
    size_t caret() const { return caret_; }
    const std::deque<std::string>& history() const { return history_; }

    void Insert(std::string_view utf8);
    void Backspace();  // the character before the caret
    void Delete();     // the character after it
    void MoveLeft();
    void MoveRight();
    void MoveHome();
    void MoveEnd();
    void HistoryUp();
    void HistoryDown();
    // Hands the line over and starts an empty one. A line with more than blanks joins the
    // history unless it repeats the newest entry.
    std::string Commit();

private:
    void Replace(std::string text);

    std::string text_;
    size_t caret_ = 0;
    std::deque<std::string> history_;
    size_t browsing_ = 0;  // index into history_ being shown; history_.size(): the draft
    std::string draft_;    // the line being typed before browsing began
};

}  // namespace ho
