#include "app/undo_stack.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "records/cp1250.h"

namespace {

// An edit that appends its letter to a text: a lower-case letter stands for
// a change of stored data, an upper-case one for a camp mark.
class LetterEdit : public Edit {
 public:
  LetterEdit(std::string& text, char letter) : text_(text), letter_(letter) {}
  void apply() override { text_ += letter_; }
  void revert() override {
    if (text_.empty() || text_.back() != letter_) throw std::logic_error("reverted out of order");
    text_.pop_back();
  }
  std::string label() const override { return std::string("letter ") + letter_; }
  std::string solverText() const override { return {}; }
  std::string oldText() const override { return {}; }
  std::string newText() const override { return std::string(1, letter_); }
  bool changesStoredData() const override { return letter_ >= 'a' && letter_ <= 'z'; }
  EditScope scope() const override { return {}; }
  std::vector<std::string> journalFields() const override { return {"letter", std::string(1, letter_)}; }

 private:
  std::string& text_;
  char letter_;
};

// Runs the steps: a letter makes and pushes its edit, "<" undoes, ">"
// redoes, "|" saves, a digit goes to that point, "x" clears.
void run(UndoStack& stack, std::string& text, std::string_view steps) {
  for (const char step : steps) {
    if (step == '<') {
      stack.undo();
    } else if (step == '>') {
      stack.redo();
    } else if (step == '|') {
      stack.markSaved();
    } else if (step == 'x') {
      stack.clear();
    } else if (step >= '0' && step <= '9') {
      stack.goTo(static_cast<size_t>(step - '0'));
    } else {
      auto edit = std::make_unique<LetterEdit>(text, step);
      edit->apply();
      stack.push(std::move(edit));
    }
  }
}

struct Sequence {
  const char* steps;
  const char* text;  // the data afterwards
  bool changed;
  bool canUndo;
  bool canRedo;
};

class UndoSequences : public testing::TestWithParam<Sequence> {};

TEST_P(UndoSequences, DataChangedFlagAndWhatIsLeftToUndo) {
  const Sequence& c = GetParam();
  UndoStack stack;
  std::string text;
  run(stack, text, c.steps);
  EXPECT_EQ(text, c.text);
  EXPECT_EQ(stack.changedSinceSave(), c.changed);
  EXPECT_EQ(stack.canUndo(), c.canUndo);
  EXPECT_EQ(stack.canRedo(), c.canRedo);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UndoSequences,
    testing::Values(Sequence{"", "", false, false, false}, Sequence{"ab", "ab", true, true, false},
                    Sequence{"ab|", "ab", false, true, false},
                    // Across the save point and back.
                    Sequence{"ab|<", "a", true, true, true}, Sequence{"ab|<>", "ab", false, true, false},
                    Sequence{"a|b<", "a", false, true, true}, Sequence{"a|b<<", "", true, false, true},
                    // A new edit drops the redo part.
                    Sequence{"abc<<d", "ad", true, true, false}, Sequence{"abc<<d<", "a", true, true, true},
                    // ... and with it the saved place: nothing matches the file now.
                    Sequence{"ab|<c<", "a", true, true, true},
                    // Camp marks never change the stored data.
                    Sequence{"a|B", "aB", false, true, false}, Sequence{"a|B<", "a", false, true, true},
                    Sequence{"aB|<", "a", false, true, true}, Sequence{"aB|<<", "", true, false, true},
                    Sequence{"a|BC<<", "a", false, true, true},
                    // A dropped camp mark past the saved place keeps the place.
                    Sequence{"aB|<c", "ac", true, true, false}, Sequence{"aB|<c<", "a", false, true, true},
                    // Going to a point of the history, either way.
                    Sequence{"abc|1", "a", true, true, true}, Sequence{"abc|13", "abc", false, true, false},
                    Sequence{"abc|0", "", true, false, true}, Sequence{"abc1|", "a", false, true, true},
                    Sequence{"abc1|2", "ab", true, true, true},
                    // Clearing forgets the history and takes the data as saved.
                    Sequence{"ab<x", "a", false, false, false}));

TEST(UndoStackTest, TextsNameTheChangeNextToThePoint) {
  UndoStack stack;
  std::string text;
  EXPECT_EQ(stack.undoText(), win1250("Späť"));
  EXPECT_EQ(stack.redoText(), win1250("Znova"));
  run(stack, text, "ab<");
  EXPECT_EQ(stack.undoText(), win1250("Späť: letter a"));
  EXPECT_EQ(stack.redoText(), win1250("Znova: letter b"));
}

TEST(UndoStackTest, GoingToAPointReportsEveryStepInOrder) {
  UndoStack stack;
  std::string text;
  run(stack, text, "abc");
  std::string steps;
  const auto note = [&](const Edit& edit, bool undone) { steps += (undone ? "-" : "+") + edit.newText(); };
  stack.goTo(0, note);
  stack.goTo(2, note);
  EXPECT_EQ(steps, "-c-b-a+a+b");
  EXPECT_EQ(stack.position(), 2u);
}

TEST(UndoStackTest, AFailingRevertLeavesThePoint) {
  UndoStack stack;
  std::string text;
  run(stack, text, "ab");
  text = "a";  // the data no longer ends in what the last edit made
  EXPECT_THROW(stack.undo(), std::logic_error);
  EXPECT_EQ(stack.position(), 2u);
  EXPECT_EQ(stack.undoText(), win1250("Späť: letter b"));
}

TEST(UndoStackTest, RestoredHistoryUndoesAndRedoesWithoutApplyingFirst) {
  std::string text = "ab";
  std::vector<UndoStack::Entry> entries;
  for (const char letter : std::string("abc"))
    entries.push_back({std::make_unique<LetterEdit>(text, letter), UndoStack::Clock::now()});
  UndoStack stack;
  stack.restore(std::move(entries), 2, 1);
  EXPECT_EQ(text, "ab");
  EXPECT_TRUE(stack.changedSinceSave());
  stack.redo();
  EXPECT_EQ(text, "abc");
  stack.goTo(1);
  EXPECT_EQ(text, "a");
  EXPECT_FALSE(stack.changedSinceSave());
}

}  // namespace
