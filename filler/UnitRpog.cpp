// The progress window of a fill.
#include "filler/UnitRpog.h"

namespace quill {

TFormProg* FormProg = nullptr;

TFormProg::TFormProg(QWidget* parent) : QDialog(parent) {}
void TFormProg::SpeedButton1Click() {}
void TFormProg::SpeedButton2Click() {}
void TFormProg::B1Click(QObject*) {}
void TFormProg::FormShow() {}

} // namespace quill
