// A one-line number field with up and down buttons. The text is the value:
// text that is not a whole number reads as the minimum, and every change of
// the text, typed or set, fires Change. Typing is never corrected while it
// goes on (a 2 on the way to 20 stays); the field is brought into the range
// when the editing ends: Enter, the focus leaving, or a step.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace quill {

class SpinEdit : public QWidget {
    Q_OBJECT
public:
    explicit SpinEdit(QWidget* parent = nullptr);
    SpinEdit(int minValue, int maxValue, QWidget* parent = nullptr);

    // The range; when the two are equal, values are not limited.
    int MinValue = 0;
    int MaxValue = 0;
    void SetRange(int minValue, int maxValue);

    // The number in the text, or MinValue when the text is not a whole number.
    int Value() const;
    // Limits v to MinValue..MaxValue (when they differ) and writes it as text.
    void SetValue(int v);
    // The text is a whole number within the range: a value to apply now.
    bool Acceptable() const;
    // Ends the editing: rewrites the text as Value() limited to the range.
    void Commit();

    QString Text() const;
    void SetText(const QString& text);

    // The buttons: one step up or down, within the range.
    void StepUp();
    void StepDown();

    // Paints the control now rather than at the next event loop pass.
    void RepaintNow();

    QLineEdit* Edit = nullptr;
    QToolButton* UpButton = nullptr;
    QToolButton* DownButton = nullptr;

signals:
    void Change();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Step(int delta);
};

} // namespace quill
