#pragma once

// The main window as the tests open it: shown and active, with the end of the
// program handed to `fin` instead of quitting the test.

#include "ui/main/fmain.h"

#include <QtTest>

#include <functional>
#include <memory>

inline std::unique_ptr<fMain> ouvrirFenetre(std::function<void()> fin = [] {})
{
    auto f = std::make_unique<fMain>();
    f->setFinProgramme(std::move(fin));
    f->show();
    if (!QTest::qWaitForWindowActive(f.get()))
        qWarning("main window not active");
    return f;
}
