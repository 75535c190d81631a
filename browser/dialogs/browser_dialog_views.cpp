// The browser dialog's page views: loading, the page, and the load-failed view with its reload
// button and the automatic reloads' budget.
#include "browser/dialogs/browser_dialog.h"

using namespace SOUI;

bool ZentariBrowserDialog::Retry() {
  if (m_reloadBudget <= 0) return false;
  --m_reloadBudget;
  return PostMessage(UM_BROWSER_NAVIGATE, 0, 0) != FALSE;
}

void ZentariBrowserDialog::ShowFailedView() {
  if (!m_preCreated && m_webPage) m_webPage->SetVisible(FALSE, TRUE);
  if (m_failedView) m_failedView->SetVisible(TRUE, TRUE);
}

void ZentariBrowserDialog::ShowLoadingView() {
  if (m_webPage) m_webPage->SetVisible(TRUE, TRUE);
  if (m_failedView) m_failedView->SetVisible(FALSE, TRUE);
  if (m_loading) {
    m_loading->Start();
    m_loading->SetVisible(TRUE, TRUE);
  }
  if (m_loadingText) m_loadingText->SetVisible(TRUE, TRUE);
}

// The reload button: the budget is full again and the page loads anew (with a new engine when the
// last one ended).
bool ZentariBrowserDialog::OnResetLoad(EventArgs* evt) {
  ShowLoadingView();
  m_reloadBudget = 3;
  if (!Retry()) ShowFailedView();
  if (evt) evt->handled++;
  return true;
}
