#include "help/open_url.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace ombrelune {

namespace {

// xdg-open's own exit codes, as the shell-open codes the messages are about.
int CodeForExit(int exitCode) {
  switch (exitCode) {
    case 0:
      return LinkOpened;
    case 2:  // the file or address does not exist
      return 2;
    case 3:  // no tool to open it with
    case 4:  // the tool it found failed
      return 31;
    default:  // 1: bad arguments; anything else
      return 27;
  }
}

int RunXdgOpen(const QString& url, int waitMs) {
  // On the heap: a QProcess destroyed while its child runs kills it, and a
  // browser run by xdg-open in the foreground must outlive this call.
  auto* process = new QProcess;
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  process->setStandardInputFile(QProcess::nullDevice());
  process->start(QStringLiteral("xdg-open"), {url});
  if (!process->waitForStarted()) {
    delete process;
    return 2;
  }
  if (!process->waitForFinished(waitMs)) {
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    return LinkOpened;
  }
  const int code =
      process->exitStatus() == QProcess::NormalExit ? CodeForExit(process->exitCode()) : 27;
  delete process;
  return code;
}

}  // namespace

int OpenUrlInBrowser(const QString& url, int waitMs) {
  const int code = RunXdgOpen(url, waitMs);
  if (code > 32) return code;

  // Debian's alternative for the system's browser, for a machine without
  // xdg-utils or whose xdg-open found nothing.
  const QString fallback = QStandardPaths::findExecutable(QStringLiteral("x-www-browser"));
  if (fallback.isEmpty()) return code;
  return QProcess::startDetached(fallback, {url}) ? LinkOpened : 2;
}

}  // namespace ombrelune
