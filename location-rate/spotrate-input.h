// SPOTRATE's forms of the suite's field input, month entry and yes/no
// question: parameter sets of UTIL-K's cores, and the text flags they
// share with the program.
#pragma once

#include <string>
#include <string_view>

#include "main-program/util-k.h"

namespace locationrate {

// "F1" once the F1 key was pressed; cleared at the start of every field
// input. The F1 key event is armed for the whole run; its handler only
// sets this flag.
extern std::string F1Flag;
// "F10" once F10 ended a field input; cleared at the start of every one.
extern std::string F10Flag;

bool F1Pressed();
// Routes the F1 key event to the handler that sets F1Flag, and arms it.
void RouteAndArmF1();

// The field input: F1 (by its key event) and F10 end the field at once
// with the text typed so far, untested; keys waiting at the start are kept;
// Enter on an empty field is ignored without a sound; an accepted text
// leaves the hidden cursor at column 1 of the next row.
const mainprog::FieldForm& SpotrateFieldForm();
void InputField(int row, int column, std::string_view prompt, std::string_view allowed, float hi,
                float lo, int maxLength, std::string& result);

// The month entry, always at row 5, column 10, with its own banner and
// examples; the year is checked before the month; every message stands at
// row 6, column 5 in colour 10 for 2 seconds. F1 leaves `date` as it was;
// F10 ends the field and the typed text is checked as after Enter.
const mainprog::MonthEntryForm& SpotrateMonthEntryForm();
void EnterMonthYear(std::string& date);

// Yes/no questions that keep waiting keys: one that F1 ends (an empty
// answer), one that only Y or N ends.
const mainprog::YesNoForm& YesNoOrF1Form();
const mainprog::YesNoForm& YesNoOnlyForm();
// "Y" or "N", or empty after F1 with YesNoOrF1Form.
std::string AskYesNo(const mainprog::YesNoForm& form);

}  // namespace locationrate
