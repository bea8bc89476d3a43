/*
 * Tests the text line editor on its own, without a world or canvas. One test follows the caret
 * through edits of mixed one-byte and two-byte characters, the other commits lines and then walks
 * through the history.
 */
#include <gtest/gtest.h>

#include "engine/ui/LineEditor.h"

namespace ho::test {
namespace {

TEST(LineEditor, EditsWholeCharactersAroundTheCaret) {
    LineEditor e;
    // The caret counts bytes, not characters: this text has 4 + 2 + 2 = 8, so one step left puts
    // it at 6.
    e.Insert("get Вы");
    EXPECT_EQ(e.caret(), e.text().size());
    e.MoveLeft();  // over "ы", two bytes
    EXPECT_EQ(e.caret(), e.text().size() - 2);
    e.Backspace();  // "В"
    EXPECT_EQ(e.text(), "get ы");
    e.Insert("x\ny\tz");  // a pasted line break or tab stays out of the line
    EXPECT_EQ(e.text(), "get xyzы");
    e.MoveHome();
    e.Delete();
    e.Backspace();  // nothing before the caret
    EXPECT_EQ(e.text(), "et xyzы");
    e.MoveEnd();
    e.Delete();  // nothing after it
    e.MoveRight();
    EXPECT_EQ(e.caret(), e.text().size());
    e.Backspace();
    EXPECT_EQ(e.text(), "et xyz");
}

TEST(LineEditor, HistoryRecallsOlderLinesAndReturnsToTheDraft) {
    LineEditor e;
    e.historyLimit = 3;
    for (const char* line : {"zero", "one", "two", "two", "   ", "three"}) {
        e.Insert(line);
        // Commit hands back the line as typed, even a blank one that the history leaves out, and
        // empties the editor.
        EXPECT_EQ(e.Commit(), line);
        EXPECT_EQ(e.text(), "");
    }
    EXPECT_EQ(e.history(), (std::deque<std::string>{"one", "two", "three"}))
        << "repeats and blank lines are not kept, and only the newest three";

    e.Insert("dra");
    std::vector<std::string> seen;
    // At either end a further step changes nothing: the fourth up stays on "one" and the fourth
    // down stays on the unfinished "dra".
    for (bool up : {true, true, true, true, false, false, false, false}) {
        up ? e.HistoryUp() : e.HistoryDown();
        seen.push_back(e.text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"three", "two", "one", "one", "two", "three", "dra", "dra"}));
    EXPECT_EQ(e.caret(), 3u) << "a recalled line is edited at its end";

    e.HistoryUp();
    // Editing a recalled line and committing it adds a new entry, which the next step up finds
    // first.
    e.Insert("!");
    EXPECT_EQ(e.Commit(), "three!");
    e.HistoryUp();
    EXPECT_EQ(e.text(), "three!") << "browsing starts again from the newest";
}

}  // namespace
}  // namespace ho::test
