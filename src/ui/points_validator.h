#pragma once
// What a points box lets be typed: only what can be stored, "-" or one
// digit (typedPoints), and an empty box on the way to it. A slip such as a
// second digit, a blank, a letter or a pasted "12" is refused as it is
// typed, so the box never shows a text that "ok" would turn into "-".

#include <QValidator>

class PointsValidator : public QValidator {
 public:
  explicit PointsValidator(QObject* parent) : QValidator(parent) {}
  State validate(QString& input, int& pos) const override;
};
