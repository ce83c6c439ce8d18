/*
 * Judges each text a points box would hold by typedPoints, the rule for what can be stored.
 */
#include "ui/points_validator.h"

#include "app/points_entry.h"
#include "ui/qt_text.h"

QValidator::State PointsValidator::validate(QString& input, int& /*pos*/) const {
  if (input.isEmpty()) return Intermediate;
  return typedPoints(fromQt(input)) ? Acceptable : Invalid;
}
