#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include "help/open_url.h"
#include "help_app.h"

namespace ombrelune {
namespace {

// A world of its own for the opener: PATH holds only a folder of fake
// programs, so nothing the machine has installed takes part. The fakes write
// their arguments, one a line, to a log.
class OpenUrlTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApplication(); }

  void SetUp() override {
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("bin")));
    for (const char* name : {"PATH", "HOME"}) saved.push_back({name, qgetenv(name)});
    qputenv("PATH", Path("bin").toLocal8Bit());
    qputenv("HOME", root.path().toLocal8Bit());
  }

  void TearDown() override {
    for (const auto& [name, value] : saved) qputenv(name, value);
  }

  QString Path(const QString& relative) const { return root.filePath(relative); }

  void Write(const QString& relative, const QByteArray& text, bool executable = false) {
    QFile file(Path(relative));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    if (executable) file.setPermissions(file.permissions() | QFile::ExeOwner);
  }

  // A program that logs its arguments to `log`, then runs `then` (absolute
  // paths only: PATH holds nothing else).
  void FakeProgram(const QString& name, const QString& log, const QByteArray& then) {
    Write(QStringLiteral("bin/") + name,
          "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
              Path(log).toLocal8Bit() + "'\n" + then + "\n",
          true);
  }

  // The log's lines, once the program has written it (a started browser runs
  // on its own).
  QStringList Log(const QString& log) {
    QDeadlineTimer deadline(5000);
    while (!QFile::exists(Path(log)) && !deadline.hasExpired()) QThread::msleep(20);
    QThread::msleep(50);
    QFile file(Path(log));
    if (!file.open(QIODevice::ReadOnly)) return {QStringLiteral("<no log>")};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  QTemporaryDir root;
  std::vector<std::pair<const char*, QByteArray>> saved;
  // Blanks and shell characters stay inside the one argument.
  const QString url = QStringLiteral("http://ombrelune.invalid/a b;touch x'$(y)");
};

TEST_F(OpenUrlTest, XdgOpenOutcomes) {
  struct Case {
    const char* name;
    QByteArray then;
    bool opened;
    int code;
  };
  const Case cases[] = {
      {"exit 0", "exit 0", true, 0},
      {"exit 3: no application", "exit 3", false, 31},
      {"still running after the wait", "exec /bin/sleep 3", true, 0},
      {"exit 4: the tool failed", "exit 4", false, 31},
      {"exit 2: not found", "exit 2", false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(Path("xdg.log"));
    FakeProgram(QStringLiteral("xdg-open"), QStringLiteral("xdg.log"), c.then);
    const int code = OpenUrlInBrowser(url, 500);
    if (c.opened) {
      EXPECT_GT(code, 32);
    } else {
      EXPECT_EQ(code, c.code);
    }
    EXPECT_EQ(Log(QStringLiteral("xdg.log")), QStringList{url});
  }
}

TEST_F(OpenUrlTest, NothingToStartIsCode2) {
  EXPECT_EQ(OpenUrlInBrowser(url, 500), 2);
}

// x-www-browser takes the address when xdg-open is missing or finds nothing.
TEST_F(OpenUrlTest, FallsBackOnXWwwBrowser) {
  FakeProgram(QStringLiteral("x-www-browser"), QStringLiteral("browser.log"), "exit 0");
  EXPECT_GT(OpenUrlInBrowser(url, 500), 32);
  EXPECT_EQ(Log(QStringLiteral("browser.log")), QStringList{url});

  QFile::remove(Path("browser.log"));
  FakeProgram(QStringLiteral("xdg-open"), QStringLiteral("xdg.log"), "exit 3");
  EXPECT_GT(OpenUrlInBrowser(url, 500), 32);
  EXPECT_EQ(Log(QStringLiteral("xdg.log")), QStringList{url});
  EXPECT_EQ(Log(QStringLiteral("browser.log")), QStringList{url});
}

}  // namespace
}  // namespace ombrelune
