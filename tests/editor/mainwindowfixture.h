#pragma once

#include "product/openproduct.h"

#include <QString>

#include <memory>

class CMainDlg;

// The editor's main window over a product of its own whose working copies go into workFolder, as
// the program runs them: the product outlives the window.
class MainWindowFixture final
{
public:
    explicit MainWindowFixture(const QString &workFolder);
    ~MainWindowFixture();
    MainWindowFixture(const MainWindowFixture &) = delete;
    MainWindowFixture &operator=(const MainWindowFixture &) = delete;

    COpenProduct &Product() { return m_product; }
    CMainDlg &Main() const { return *m_main; }

    // Shows the window at the screen's corner; false when it never became visible.
    [[nodiscard]] bool Show();
    // A new product holding these photographs; false at the first that cannot be added.
    [[nodiscard]] bool AddPhotographs(const QStringList &paths);

private:
    COpenProduct m_product;
    std::unique_ptr<CMainDlg> m_main;
};
