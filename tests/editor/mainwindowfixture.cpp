/*
 * Builds a main window over its own product for the editor tests, shows it and fills the product
 * with photographs.
 */
#include "mainwindowfixture.h"

#include "editor/maindlg.h"

#include <QTest>

MainWindowFixture::MainWindowFixture(const QString &workFolder)
    : m_product(workFolder)
    , m_main(std::make_unique<CMainDlg>(m_product))
{ }

MainWindowFixture::~MainWindowFixture()
{
    // Reset by hand, because the member's own destruction would come after ClearProduct().
    m_main.reset();
    m_product.ClearProduct();
}

bool MainWindowFixture::Show()
{
    m_main->move(0, 0);
    m_main->show();
    return QTest::qWaitForWindowExposed(m_main.get());
}

bool MainWindowFixture::AddPhotographs(const QStringList &paths)
{
    m_product.SetState(COpenProduct::NewProduct);
    for (const QString &path : paths) {
        if (!m_product.AddImageFile(path))
            return false;
    }
    return true;
}
