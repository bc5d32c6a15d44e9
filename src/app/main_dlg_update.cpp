#include <QString>
#include <utility>

#include "app/main_dlg.h"
#include "app/modals.h"
#include "optics/number_text.h"
#include "site/version.h"
#include "site/web_address.h"
#include "update/http_text_fetcher.h"
#include "update/version_text.h"

// "Recherche de mise à jour": fetch revision.txt, compare, say so. The window
// is blocked for the download, within the fetcher's time-outs.
namespace ombrelune {

std::string CMainDlg::DefaultUpdateUrl() {
  return std::string("http://") + WebAddress + "revision.txt";
}

void CMainDlg::SetUpdateSource(std::string url, FetchSettings settings) {
  updateUrl = std::move(url);
  updateSettings = settings;
}

void CMainDlg::OnCheckUpdate() {
  std::string text;
  bool fetched = false;
  try {
    CHttpTextFetcher fetcher(updateSettings);
    fetched = fetcher.FetchText(updateUrl, text, UpdateAgentName);
  } catch (const SessionError& error) {
    // Without a session the command itself failed, which the user is told.
    const QString reason = QString::fromUtf8(error.what());
    modals.ShowMessage(this, reason.isEmpty() ? tr("La commande a échoué.") : reason,
                       Modals::Icon::Critical);
    return;
  }
  // A failed download, like an error page, shows nothing.
  if (!fetched) return;
  const VersionVerdict verdict = EvaluateVersionText(text);
  if (verdict.message) modals.ShowMessage(this, VerdictText(verdict), Modals::Icon::Warning);
}

// The verdict's message in the window's language: in French, word for word
// what EvaluateVersionText wrote, the numbers written as it writes them.
QString CMainDlg::VerdictText(const VersionVerdict& verdict) {
  if (verdict.kind != VersionVerdict::Kind::Newer) return tr("Votre version est à jour");
  return tr("Une version plus récente de Ombrelune est disponible sur internet.\n\nVotre "
            "version : %1\nVersion disponible : %2")
      .arg(QString::fromUtf8(ProgramVersion),
           QString::fromStdString(FormatFixed(verdict.availableHundredths * 0.01, 2, 4)));
}

}  // namespace ombrelune
