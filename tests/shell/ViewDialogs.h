#pragma once
// The dialogs the main view runs modally, reached from a test: the shown
// one of a class, and a view command run with an act on the dialog it
// opened, which then closes through its caption.

#include "platform/gui/WndImpl.h"
#include "shell/VelmarView.h"

#include <QApplication>
#include <QObject>
#include <QTimer>

#include <functional>

// The shown top-level window of that class: a dialog the view runs modally.
template <class T>
T* ShownDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        WindowData* wd = w->isVisible() ? AfxWindowDataOfWidget(w) : nullptr;
        if (T* p = wd ? dynamic_cast<T*>(wd->pWnd) : nullptr)
            return p;
    }
    return nullptr;
}

// False when the command opened no such dialog.
template <class T>
bool RunModal(CVelmarView& view, UINT nCommand, const std::function<void(T&)>& act)
{
    bool bFound = false;
    QObject context;
    QTimer::singleShot(0, &context, [&] {
        T* pDlg = ShownDialog<T>();
        if (!pDlg)
            return;
        bFound = true;
        act(*pDlg);
        pDlg->SendMessage(WM_CLOSE);
    });
    view.SendMessage(WM_COMMAND, MAKEWPARAM(nCommand, 0), 0);
    return bFound;
}
