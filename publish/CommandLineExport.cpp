#include "publish/CommandLineExport.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <memory>
#include <unistd.h>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "files/Puzzle.h"
#include "files/QzlFormat.h"
#include "grid/Grid.h"
#include "publish/Export.h"

namespace quill {

int RunCommandLineWithPictures(int argc, const char* const* argv, std::ostream& out, std::ostream& err)
{
    // Fonts and paint devices need an application object; text-only
    // commands go without one.
    int appArgc = 1;
    char appName[] = "quillory";
    char* appArgv[] = {appName, nullptr};
    // Declared before the application, so that it outlives it.
    std::unique_ptr<QTemporaryDir> runtimeDir;
    std::unique_ptr<QGuiApplication> app;
    const PictureWriter pictures = [&](const std::string& path, const Grid& g, const ViewOptions& view,
                                       const PuzzleInfo& info, const std::vector<Entry>& withClues, bool solution,
                                       std::string& why) {
        if (!app) {
            // A batch job may have a display, a wrong one or none.
            qputenv("QT_QPA_PLATFORM", "offscreen");
            // Qt wants a runtime folder of the user's own; a batch job often
            // has none and Qt then warns on stderr. A private one (mode 0700,
            // a fresh name) serves for this run and goes with it.
            const QFileInfo given(qEnvironmentVariable("XDG_RUNTIME_DIR"));
            if (!given.isDir() || given.ownerId() != ::getuid()) {
                runtimeDir = std::make_unique<QTemporaryDir>();
                if (runtimeDir->isValid())
                    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir->path()));
            }
            app = std::make_unique<QGuiApplication>(appArgc, appArgv);
        }
        ExportOptions options;
        options.Filled = solution;
        options.Lines = view.ShowLines;
        QString error;
        if (ExportPicture(QString::fromStdString(path), g, info, withClues, options, &error))
            return true;
        why = error.toStdString();
        return false;
    };
    return RunCommandLine(argc, argv, out, err, pictures);
}

} // namespace quill
