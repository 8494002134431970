#include "tests/support/AppFixture.h"

namespace quill::testing {

static QList<Message> messages;

void StartApp(const QString&) {}
void StopApp() {}
QList<Message>& Messages() { return messages; }
void ClearMessages() { messages.clear(); }
QString SourceDir() { return QStringLiteral(QUILL_SOURCE_DIR); }

} // namespace quill::testing
