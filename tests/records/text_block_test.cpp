/*
 * Tests a block that keeps a fixed number of texts behind a single pointer, first alone with four
 * texts and then as the store inside Solver. Each case is built from string views, then copied,
 * moved, assigned and changed one text at a time, with all the texts compared after each step.
 * Since texts are handed over as views, some tests pass in views of the very block being changed.
 */
#include "records/text_block.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "records/records.h"

namespace {

using Block = TextBlock<4>;

struct TextCase {
  const char* name;
  std::vector<std::string> texts;
};

// The views point into the strings given, which must outlive the result, and at least four strings
// are needed because the loop runs over the block's size.
Block::Texts viewsOf(const std::vector<std::string>& texts) {
  Block::Texts views{};
  for (size_t i = 0; i < views.size(); ++i) views[i] = texts[i];
  return views;
}

void expectTexts(const Block& block, const std::vector<std::string>& texts) {
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(block[i], texts[i]) << "text " << i;
  EXPECT_EQ(block.all(), viewsOf(texts));
}

// The 70000 letters exceed 65535, so a length or offset kept in 16 bits would fail. The text with
// a NUL is given its length, or it would end at "a".
const TextCase kCases[] = {
    {"all empty", {"", "", "", ""}},
    {"one set among empty ones", {"", "Abel", "", ""}},
    {"first and last", {"Ema", "", "", "0900"}},
    {"every one", {"Ema", "Abel", "ema", "Dlhá 5"}},
    {"long", {"a", std::string(70000, 'x'), "", "z"}},
    {"NUL and high bytes", {std::string("a\0b", 3), "\x8a\x9e", ";", "\r\n"}},
};

// A text of its own for each solver field: "a", "bb", "ccc", ...
std::string textOf(size_t field) { return std::string(field + 1, static_cast<char>('a' + field)); }

}  // namespace

TEST(TextBlockTest, KeepsItsTextsThroughCopyMoveAndSet) {
  static_assert(sizeof(Block) == sizeof(void*));
  for (const TextCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Block block(viewsOf(c.texts));
    expectTexts(block, c.texts);

    const Block copy = block;
    expectTexts(copy, c.texts);
    // The target starts with texts of other lengths, so leftovers would show. The temporary
    // strings live to the end of this statement, long enough for the constructor to read them.
    Block assigned(viewsOf({"old", "", "older", ""}));
    assigned = block;
    expectTexts(assigned, c.texts);
    // Self-assignment must keep the texts; freeing the old block before copying would read freed
    // memory.
    assigned = std::as_const(assigned);
    expectTexts(assigned, c.texts);

    Block moved = std::move(assigned);
    expectTexts(moved, c.texts);
    Block moveAssigned;
    moveAssigned = std::move(moved);
    expectTexts(moveAssigned, c.texts);

    // Setting one text, to something or to nothing, keeps the others.
    for (const std::string value : {"new", ""}) {
      for (size_t i = 0; i < c.texts.size(); ++i) {
        // A fresh copy for each position keeps one change from hiding another, and the check after
        // the loops proves that block itself was never touched.
        Block changed = block;
        changed.set(i, value);
        std::vector<std::string> expected = c.texts;
        expected[i] = value;
        expectTexts(changed, expected);
      }
    }
    expectTexts(block, c.texts);
  }
}

TEST(TextBlockTest, TakesTextsThatViewIntoItself) {
  // A new block is complete before the old one goes, so a text may come
  // from the block it replaces.
  Block block(viewsOf({"Ema", "Abel", "", "0900"}));
  block.set(2, block[0]);
  expectTexts(block, {"Ema", "Abel", "Ema", "0900"});
  // This view starts inside a text, at the second letter of "Abel", so it does not match the start
  // of any stored text.
  block.set(0, block[1].substr(1));
  expectTexts(block, {"bel", "Abel", "Ema", "0900"});
  // All four views point into the block being replaced: from bel, Abel, Ema, 0900 the last text
  // moves to the front and the others shift by one.
  const Block::Texts rotated = {block[3], block[0], block[1], block[2]};
  block.assign(rotated);
  expectTexts(block, {"0900", "bel", "Abel", "Ema"});
}

TEST(TextBlockTest, EachSolverTextHasItsOwnPlace) {
  // Every solver keeps its ten texts behind one pointer, beside the points.
  static_assert(sizeof(Solver) <= 160);
  using Setter = void (Solver::*)(std::string_view);
  using Getter = std::string_view (Solver::*)() const;
  // The order must match the numbering of Solver::Text, because the running field number is cast
  // to it below.
  const std::pair<Setter, Getter> accessors[] = {
      {&Solver::setFirstName, &Solver::firstName},
      {&Solver::setSurname, &Solver::surname},
      {&Solver::setNickname, &Solver::nickname},
      {&Solver::setAddress, &Solver::address},
      {&Solver::setMailAddress, &Solver::mailAddress},
      {&Solver::setEmail, &Solver::email},
      {&Solver::setWeb, &Solver::web},
      {&Solver::setBirthNumber, &Solver::birthNumber},
      {&Solver::setIdCard, &Solver::idCard},
      {&Solver::setPhone, &Solver::phone},
  };
  Solver solver = Solver::blank();
  size_t field = 0;
  // Field 0 gets "a" and field 9 ten times "j", so a setter that writes to another field's place
  // shows up in both content and length.
  for (const auto& [set, get] : accessors) (solver.*set)(textOf(field++));
  solver.campMark = true;
  solver.cell(2, 3) = 7;
  const Solver copy = solver;
  // The move takes from a second copy, as copy itself is still compared below.
  Solver source = copy;
  const Solver moved = std::move(source);
  for (const Solver* s : {&std::as_const(solver), &copy, &moved}) {
    field = 0;
    for (const auto& [set, get] : accessors) {
      const std::string expected = textOf(field);
      EXPECT_EQ((s->*get)(), expected) << "text " << field;
      // Reading by number as well catches a setter and getter that agree with each other on the
      // wrong place.
      EXPECT_EQ(s->text(static_cast<Solver::Text>(field)), expected) << "text " << field;
      ++field;
    }
    EXPECT_TRUE(s->campMark);
    EXPECT_EQ(s->cell(2, 3), 7);
  }
}
