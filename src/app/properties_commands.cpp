// "Semester → Vlastnosti...": the semester's title, school year and part.

#include "app/commands.h"
#include "app/session.h"
#include "files/semester_properties.h"

namespace {

SemesterIdentity identityOf(const SemesterProperties& properties) {
  return {properties.textOr(kPropertyTitle), properties.textOr(kPropertySchoolYear), semesterPart(properties)};
}

}  // namespace

void Commands::editSemesterProperties() {
  if (!session_.semester) return;
  const SemesterIdentity shown = identityOf(session_.properties);
  const std::optional<SemesterIdentity> chosen = dialogs_.askSemesterIdentity(shown);
  if (!chosen || *chosen == shown) return;
  SemesterProperties properties = session_.properties;
  properties.setText(kPropertyTitle, chosen->title);
  properties.setText(kPropertySchoolYear, chosen->schoolYear);
  setSemesterPart(properties, chosen->part);
  // Written before it is taken: a failed write leaves the properties the
  // file still holds.
  writePropertiesOf(session_.file.name, properties);
  session_.properties = std::move(properties);
}
