#include "records/stored_text.h"

#include <gtest/gtest.h>

#include "records/cp1250.h"
#include "records/error.h"

// What the writer refuses is exactly what its reader would split or cut;
// every other byte, controls from a file written elsewhere among them,
// passes. A typed text is held to the database dialog's rule as well.
TEST(StoredText, TheWritersRuleAndTheTypedRule) {
  const struct {
    std::string text;
    TextFault stored;
    TextFault typed;
  } cases[] = {
      {win1250("Nováková Ľubica"), TextFault::None, TextFault::None},
      {"", TextFault::None, TextFault::None},
      {"Nov;ak", TextFault::Separator, TextFault::Separator},
      {"a\rb", TextFault::LineEnd, TextFault::LineEnd},
      {"a\x1A", TextFault::EndMark, TextFault::EndMark},
      // A lone LF reads back, also first on a line: the reader takes only
      // one LF after a CR. Typed, it is a control like any other.
      {"a\nb", TextFault::None, TextFault::LineEnd},
      {"\nb", TextFault::None, TextFault::LineEnd},
      {"bell\x07", TextFault::None, TextFault::Control},
      {"del\x7F", TextFault::None, TextFault::Control},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(storedTextFault(c.text), c.stored) << c.text;
    EXPECT_EQ(typedTextFault(c.text), c.typed) << c.text;
    EXPECT_EQ(typedTextFault(keptAsTyped(c.text)), TextFault::None) << c.text;
  }
  EXPECT_EQ(keptAsTyped(win1250("Nov;ák\x1A\tĽ")), win1250("NovákĽ"));
}

// The message names the field and why, never the text: it may be a
// birth number or a phone.
TEST(StoredText, TheRefusalNamesTheFieldNotTheText) {
  Solver::Texts texts{};
  texts[Solver::kFirstName] = "Jan";
  texts[Solver::kPhone] = "0905;123";
  EXPECT_EQ(firstUnstorableText(texts), Solver::kPhone);
  try {
    requireStorableTexts(texts);
    FAIL() << "a ';' was taken";
  } catch (const SeminarError& error) {
    EXPECT_EQ(cp1250ToUtf8(error.text()), "Pole „Telefón“ nemožno uložiť: znak „;“ oddeľuje polia súboru semestra.");
  }
  texts[Solver::kPhone] = "0905 123";
  EXPECT_EQ(firstUnstorableText(texts), Solver::kTexts);
  EXPECT_NO_THROW(requireStorableTexts(texts));
}
