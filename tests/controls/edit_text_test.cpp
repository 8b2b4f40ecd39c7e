/*
 * Tests the text and selection logic of EditText directly, with no window or dialog. Each test
 * builds its own object, applies a few edits and checks the text, caret and selection. The editing
 * calls are expected to return true only when the text changed.
 */
#include "platform/controls/edit_text.h"

#include <gtest/gtest.h>

namespace platform::controls {
namespace {

TEST(EditText, TypingReplacesTheSelectionAndMovesTheCaret) {
  EditText edit;
  edit.SetText("C:\\dir");
  edit.SetSelection(0, 2);
  EXPECT_TRUE(edit.Insert("D:"));
  EXPECT_EQ(edit.Text(), "D:\\dir");
  EXPECT_EQ(edit.Caret(), 2u);
  EXPECT_FALSE(edit.HasSelection());
}

TEST(EditText, BackspaceAndDeleteAtTheEdgesChangeNothing) {
  EditText edit;
  edit.SetText("ab");
  EXPECT_FALSE(edit.DeleteBackward());  // caret at 0
  // The second argument tells whether the move extends the selection; false drops any selection
  // and moves the anchor along.
  edit.MoveCaret(2, false);
  EXPECT_FALSE(edit.DeleteForward());
  EXPECT_TRUE(edit.DeleteBackward());
  EXPECT_EQ(edit.Text(), "a");
  edit.MoveCaret(0, false);
  EXPECT_TRUE(edit.DeleteForward());
  EXPECT_EQ(edit.Text(), "");
}

TEST(EditText, ShiftSelectionKeepsTheAnchorAndDeleteRemovesIt) {
  EditText edit;
  edit.SetText("hello");
  edit.MoveCaret(1, false);
  edit.MoveCaret(4, true);
  EXPECT_EQ(edit.SelectionStart(), 1u);
  EXPECT_EQ(edit.SelectionEnd(), 4u);
  // With a selection, only "ell" at 1 to 4 goes; the character after it stays, and the caret ends
  // at the selection's start.
  EXPECT_TRUE(edit.DeleteForward());
  EXPECT_EQ(edit.Text(), "ho");
  EXPECT_EQ(edit.Caret(), 1u);
}

TEST(EditText, SetSelectionFollowsTheMessageRules) {
  struct Case {
    long start, end;
    size_t from, to;
  };
  const Case cases[] = {
      {0, -1, 0, 5},   // all
      {3, 1, 1, 3},    // swapped
      {2, 99, 2, 5},   // past the end
      {9, 9, 5, 5},    // both past the end
  };
  for (const Case& c : cases) {
    EditText edit;
    edit.SetText("abcde");
    edit.SetSelection(c.start, c.end);
    EXPECT_EQ(edit.SelectionStart(), c.from) << c.start << "," << c.end;
    EXPECT_EQ(edit.SelectionEnd(), c.to) << c.start << "," << c.end;
  }
  EditText edit;
  edit.SetText("abcde");
  edit.SetSelection(1, 4);
  // A start of -1 removes the selection and leaves the caret at 4, where it was.
  edit.SetSelection(-1, 0);
  EXPECT_FALSE(edit.HasSelection());
  EXPECT_EQ(edit.Caret(), 4u);
}

TEST(EditText, TypingStopsAtTheLimit) {
  EditText edit;
  edit.SetLimit(4);
  // Text that fits only in part still counts as a change: four of the six characters go in.
  EXPECT_TRUE(edit.Insert("abcdef"));
  EXPECT_EQ(edit.Text(), "abcd");
  EXPECT_FALSE(edit.Insert("x"));
  edit.SetSelection(0, 1);
  // Removing "a" leaves three characters under a limit of four, so "x" goes in and "y" is dropped.
  EXPECT_TRUE(edit.Insert("xy"));  // the selection makes room for one
  EXPECT_EQ(edit.Text(), "xbcd");
}

}  // namespace
}  // namespace platform::controls
