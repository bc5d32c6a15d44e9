// The update check command (ids::MenuCheckUpdate) against a local HTTP server.
#include <QAction>
#include <QMessageBox>
#include <chrono>

#include "app/control_ids.h"
#include "optics/number_text.h"
#include "site/version.h"
#include "site/web_address.h"
#include "test_http_server.h"
#include "window_fixture.h"

namespace ombrelune {
namespace {

using namespace std::chrono_literals;

// The version after the program's own, as a site would publish it.
const std::string kNextVersion = FormatFixed((ProgramVersionHundredths + 1) * 0.01, 2);

class UpdateCheckTest : public WindowTest {
 protected:
  void CheckForUpdate(const std::string& url, FetchSettings settings = Fast()) {
    dialog->SetUpdateSource(url, settings);
    dialog->MenuCommand(ids::MenuCheckUpdate)->trigger();
  }

  static FetchSettings Fast() {
    FetchSettings settings;
    settings.connectTimeout = 1000ms;
    settings.totalTimeout = 1000ms;
    return settings;
  }

  testing::TestHttpServer server;
};

TEST_F(UpdateCheckTest, TheDefaultAddressIsTheBuildSetting) {
  EXPECT_EQ(dialog->UpdateUrl(), std::string("http://") + WebAddress + "revision.txt");
}

TEST_F(UpdateCheckTest, MessagesForEachAnswer) {
  const QString newer = QString::fromUtf8(
      "Une version plus récente de Ombrelune est disponible sur internet.\n\n"
      "Votre version : " +
      std::string(ProgramVersion) + "\nVersion disponible : " + kNextVersion);
  const QString upToDate = QString::fromUtf8("Votre version est à jour");
  server.Serve("/site/newer/revision.txt", testing::Chunked("Version: " + kNextVersion + "\r\n"));
  server.Serve("/site/same/revision.txt", testing::Ok("Version: " + std::string(ProgramVersion)));
  server.Serve("/site/html/revision.txt", testing::Ok("<HTML>Version: 9</HTML>", 404));
  server.Serve("/site/huge/revision.txt", testing::Ok("Version: 1e300"));
  server.Serve("/site/silent/revision.txt", {"HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n",
                                             testing::CannedResponse::After::Silence});
  struct Case {
    const char* name;
    std::string url;
    std::optional<QString> shown;
  } const cases[] = {
      {"newer", server.Url("/site/newer/revision.txt"), newer},
      {"same", server.Url("/site/same/revision.txt"), upToDate},
      {"error page", server.Url("/site/html/revision.txt"), std::nullopt},
      {"version out of range", server.Url("/site/huge/revision.txt"), std::nullopt},
      {"silent server", server.Url("/site/silent/revision.txt"), std::nullopt},
      {"refused", "http://127.0.0.1:" + std::to_string(testing::UnusedPort()) + "/revision.txt",
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    modals.messages.clear();
    CheckForUpdate(c.url);
    if (c.shown) {
      ASSERT_EQ(modals.messages.size(), 1u);
      EXPECT_EQ(modals.messages[0].text, *c.shown);
      EXPECT_EQ(modals.messages[0].icon, Modals::Icon::Warning);
    } else {
      EXPECT_TRUE(modals.messages.empty());
    }
  }
  const auto requests = server.Requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_NE(requests[0].find("GET /site/newer/revision.txt HTTP/1.1\r\n"), std::string::npos);
  EXPECT_NE(requests[0].find("\r\nUser-Agent: Control version Ombrelune\r\n"), std::string::npos);
}

TEST_F(UpdateCheckTest, NoSessionIsAFailedCommand) {
  FetchSettings settings = Fast();
  settings.openHandle = []() -> CURL* { return nullptr; };
  CheckForUpdate(server.Url("/revision.txt"), settings);
  ASSERT_EQ(modals.messages.size(), 1u);
  EXPECT_EQ(modals.messages[0].text, QString::fromUtf8("La commande a échoué."));
  EXPECT_EQ(modals.messages[0].icon, Modals::Icon::Critical);
  EXPECT_TRUE(server.Requests().empty());
}

// Qt's own box: the warning icon, the application's name, and the text taken
// as plain text (a "<" in it is no markup).
TEST_F(UpdateCheckTest, TheRealBoxShowsPlainText) {
  server.Serve("/revision.txt", testing::Ok("Version: " + kNextVersion));
  struct Seen {
    QString title, text;
    QMessageBox::Icon icon;
    Qt::TextFormat format;
  };
  std::vector<Seen> seen;
  const auto answer = AnswerModalsFromTimer([&seen](QWidget& modal) {
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
      seen.push_back({box->windowTitle(), box->text(), box->icon(), box->textFormat()});
      box->accept();
    }
  });
  QtModals real;
  CMainDlg window(real);
  window.SetUpdateSource(server.Url("/revision.txt"), Fast());
  window.MenuCommand(ids::MenuCheckUpdate)->trigger();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].title, QCoreApplication::applicationName());
  EXPECT_TRUE(
      seen[0].text.endsWith(QString::fromStdString("Version disponible : " + kNextVersion)));
  EXPECT_EQ(seen[0].icon, QMessageBox::Warning);
  EXPECT_EQ(seen[0].format, Qt::PlainText);
}

}  // namespace
}  // namespace ombrelune
