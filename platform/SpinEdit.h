// A one-line number field with up and down buttons. The text is the value:
// text that is not a whole number reads as the minimum, and every change of
// the text, typed or set, fires Change.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace quill {

class TSpinEdit : public QWidget {
    Q_OBJECT
public:
    explicit TSpinEdit(QWidget* parent = nullptr);
    TSpinEdit(int minValue, int maxValue, QWidget* parent = nullptr);

    // The range; when the two are equal, values are not limited.
    int MinValue = 0;
    int MaxValue = 0;
    void SetRange(int minValue, int maxValue);

    // The number in the text, or MinValue when the text is not a whole number.
    int Value() const;
    // Limits v to MinValue..MaxValue (when they differ) and writes it as text.
    void SetValue(int v);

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
