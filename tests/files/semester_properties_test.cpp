// The semester's properties file: what it reads, what it writes back, and
// that a line the program does not know survives every change.

#include <gtest/gtest.h>

#include <sstream>

#include "files/file_errors.h"
#include "files/file_read.h"
#include "files/semester_properties.h"
#include "records/cp1250.h"
#include "support/scratch_folder.h"

namespace {

// Values come out in Windows-1250 whatever the input's encoding, which is why the tests compare
// them with win1250().
SemesterProperties read(const std::string& bytes) {
  std::istringstream in(bytes);
  return readProperties(in);
}

// The output is UTF-8 with LF line ends, so it can be compared with plain literals.
std::string written(const SemesterProperties& properties) {
  std::ostringstream out;
  writeProperties(properties, out);
  return out.str();
}

TEST(SemesterProperties, ReadsKeysAndKeepsEveryOtherLineAsItWas) {
  const std::string file =
      "# hand-written\n"
      "nazov = Zimná časť 2025/26\n"
      "kategorie=A;B\\x\n"
      "no key here\n"
      "\n"
      "cast=zimná\n";
  const SemesterProperties properties = read(file);
  // Blanks around "=" are not part of the value, yet the line keeps them when it is written back
  // below.
  EXPECT_EQ(properties.text(kPropertyTitle), win1250("Zimná časť 2025/26"));
  EXPECT_EQ(semesterPart(properties), SemesterPart::Winter);
  EXPECT_EQ(properties.text(kPropertySchoolYear), std::nullopt);
  // An untouched file must come back byte for byte, including the comment, the blank line, the
  // line without "=" and the backslash before x, which is not rewritten.
  EXPECT_EQ(written(properties), file);
}

TEST(SemesterProperties, ByteOrderMarkCrLfAndWindows1250AreRead) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  for (const Case& c : {Case{"byte-order mark, CR LF", "\xEF\xBB\xBFnazov=Letná\r\ncast=letná\r\n"},
                        Case{"Windows-1250", win1250("nazov=Letná\ncast=letná\n")},
                        Case{"no final line end", "nazov=Letná\ncast=letná"}}) {
    SCOPED_TRACE(c.name);
    const SemesterProperties properties = read(c.bytes);
    EXPECT_EQ(properties.text(kPropertyTitle), win1250("Letná"));
    EXPECT_EQ(semesterPart(properties), SemesterPart::Summer);
    // The three inputs end as the same bytes: the mark is dropped, CR LF becomes LF, Windows-1250
    // becomes UTF-8 and a missing final line end is added.
    EXPECT_EQ(written(properties), "nazov=Letná\ncast=letná\n");
  }
}

TEST(SemesterProperties, SettingAKeyChangesItsLineOnly) {
  SemesterProperties properties = read("# x\nnazov=Old\nucastnik=A\nother=1\nucastnik=B\n");
  // A key already present is changed in its place; a new one, like the school year, goes to the
  // end.
  properties.setText(kPropertyTitle, win1250("Nový názov"));
  properties.setText(kPropertySchoolYear, "2025/26");
  EXPECT_EQ(written(properties), "# x\nnazov=Nový názov\nucastnik=A\nother=1\nucastnik=B\nskolsky-rok=2025/26\n");

  EXPECT_EQ(properties.texts("ucastnik"), (std::vector<std::string>{"A", "B"}));
  // Three values replace two. They are written together where the first old line stood, so
  // "other=1", once between A and B, now follows all of them.
  properties.setTexts("ucastnik", {"C", win1250("Ď"), "E"});
  EXPECT_EQ(written(properties),
            "# x\nnazov=Nový názov\nucastnik=C\nucastnik=Ď\nucastnik=E\nother=1\nskolsky-rok=2025/26\n");

  // An empty text or an empty list removes the key's lines instead of leaving "nazov=" behind.
  // Unknown likewise writes no line for the part.
  properties.setText(kPropertyTitle, "");
  properties.setTexts("ucastnik", {});
  setSemesterPart(properties, SemesterPart::Unknown);
  EXPECT_EQ(written(properties), "# x\nother=1\nskolsky-rok=2025/26\n");
}

TEST(SemesterProperties, LineEndsAndBackslashesInAValueComeBackAsTheyWere) {
  SemesterProperties properties;
  // In the file a backslash is doubled and a line end becomes \n, which keeps the value on one
  // line and tells a real line end from a typed backslash and n. CR LF is stored as one such \n,
  // so it is read back as a lone LF.
  const std::string value = "a\\nb\r\nc\nd\\";
  properties.setText("poznamka", value);
  const std::string file = written(properties);
  EXPECT_EQ(file, "poznamka=a\\\\nb\\nc\\nd\\\\\n");
  EXPECT_EQ(read(file).text("poznamka"), "a\\nb\nc\nd\\");
}

TEST(SemesterProperties, TitleFallsBackToTheFileNameWithoutExtension) {
  const std::filesystem::path semester = std::filesystem::path("data") / "zima 2025.csv";
  EXPECT_EQ(semesterTitle({}, semester), "zima 2025");
  // A title of blanks counts as none.
  EXPECT_EQ(semesterTitle(read("nazov=  \n"), semester), "zima 2025");
  EXPECT_EQ(semesterTitle(read("nazov=Zima\n"), semester), "Zima");
}

TEST(SemesterProperties, FileBesideTheSemester) {
  ScratchFolder scratch;
  const std::filesystem::path semester = scratch / "zima.csv";
  // The ending is added to the full name and does not replace ".csv".
  EXPECT_EQ(propertiesFileOf(semester), scratch / "zima.csv.vlastnosti");
  // A missing file reads as empty properties and is no error.
  EXPECT_TRUE(readPropertiesOf(semester).empty());

  SemesterProperties properties;
  properties.setText(kPropertyTitle, win1250("Zimná časť"));
  writePropertiesOf(semester, properties);
  EXPECT_EQ(readWholeFile(propertiesFileOf(semester)), "nazov=Zimná časť\n");
  EXPECT_EQ(readPropertiesOf(semester), properties);

  // Nothing left to say: no empty file stays behind.
  writePropertiesOf(semester, {});
  EXPECT_FALSE(fileExists(propertiesFileOf(semester)));

  // This works only because the file was removed just above. Something that exists but cannot be
  // read must throw, or it would look like a semester without properties.
  std::filesystem::create_directory(propertiesFileOf(semester));
  EXPECT_THROW(readPropertiesOf(semester), FileError);
}

}  // namespace
