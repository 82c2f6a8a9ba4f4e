// The notice window fEnCours and the save confirmation, on real widgets.

#include "settings/attente.h"
#include "settings/fencours.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <memory>

using namespace VexBas;

namespace {

// Gathers every live top-level widget that is an fEnCours, shown or hidden, through qobject_cast;
// the tests count notice windows with it, so a window that outlived its close shows up here.
QList<fEnCours *> fenetresOuvertes()
{
    QList<fEnCours *> trouvees;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *f = qobject_cast<fEnCours *>(w))
            trouvees.append(f);
    }
    return trouvees;
}

} // namespace

class tst_fEnCours : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Pending deleteLater calls run first, so a window closed with WA_DeleteOnClose is really
        // destroyed before the count; whatever is left is deleted before the check, so one failing
        // test cannot leak a window into the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<fEnCours *> restantes = fenetresOuvertes();
        qDeleteAll(restantes);
        QVERIFY(restantes.isEmpty());
    }

    void layout()
    {
        auto *f = new fEnCours;
        // Client area 5745 x 375 twips, at 15 twips per pixel.
        QCOMPARE(f->size(), QSize(383, 25));
        QVERIFY(f->windowTitle().isEmpty());
        QVERIFY(!f->isModal());
        QVERIFY(f->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(!(f->windowFlags() & Qt::WindowTitleHint));

        // The label's twips divide by 15 as the window's do: 160 / 15 = 10.67 rounds to 11, 30
        // gives 2, 5535 gives 369 and 375 gives 25.
        QLabel *l = f->Label1();
        QVERIFY(l);
        QCOMPARE(l->objectName(), QStringLiteral("Label1"));
        // 160, 30, 5535, 375 twips.
        QCOMPARE(l->geometry(), QRect(11, 2, 369, 25));
        QCOMPARE(l->text(), QStringLiteral("Envoi en cours. Veuillez patienter..."));
        QCOMPARE(l->font().family(), QStringLiteral("Arial"));
        QCOMPARE(l->font().pointSizeF(), 14.25);
        QVERIFY(l->font().bold());
        QVERIFY(l->font().italic());
        QVERIFY(l->alignment() & Qt::AlignHCenter);
        // The label paints no background of its own, which is what lets the window's gradient show
        // behind the text.
        QVERIFY(!l->autoFillBackground());

        f->show();
        // Placement is read only once the window is exposed; the frame centre may sit one pixel
        // off the screen centre because halving an odd size rounds.
        QVERIFY(QTest::qWaitForWindowExposed(f));
        const QPoint centre = f->screen()->geometry().center();
        QVERIFY(qAbs(f->frameGeometry().center().x() - centre.x()) <= 1);
        QVERIFY(qAbs(f->frameGeometry().center().y() - centre.y()) <= 1);
        f->close();
    }

    void gradientBehindTheLabel()
    {
        std::unique_ptr<fEnCours> f(new fEnCours);
        // The unique_ptr is the only owner, so delete-on-close is turned off to keep anything else
        // from destroying the window; grab renders it without showing it, and the caption is
        // cleared so the sampled pixels are gradient, not text.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->Label1()->clear();
        const QImage image = f->grab().toImage();
        // Left to right from 129, 65, 0. Bands are 23 twips wide (5745 / 255),
        // so 256 of them overrun the window: the last pixel column (5730
        // twips) shows band 249, and the end colour is clipped off.
        QCOMPARE(image.pixelColor(0, 12), QColor(129, 65, 0));
        QCOMPARE(image.pixelColor(image.width() - 1, 12), QColor(252, 246, 170));
        const QColor milieu = image.pixelColor(image.width() / 2, 12);
        QVERIFY(milieu.red() > 129 && milieu.red() < 255);
        QVERIFY(milieu.blue() > 0 && milieu.blue() < 174);
        // The label lets it through.
        QCOMPARE(image.pixelColor(12, 12), image.pixelColor(12, 1));
    }

    void saveConfirmation()
    {
        AttenteEnregistree enregistreuse;
        AttenteInstallee installee(enregistreuse);
        QStringList legendes;
        bool visible = false;
        // The recorded wait calls this while the confirmation is up, so the window is inspected at
        // the moment it must be visible.
        enregistreuse.pendant = [&](int) {
            const QList<fEnCours *> ouvertes = fenetresOuvertes();
            QCOMPARE(ouvertes.size(), 1);
            visible = ouvertes.first()->isVisible();
            legendes << ouvertes.first()->Label1()->text();
        };
        ConfirmerEnregistrement();
        QCOMPARE(enregistreuse.durees, QList<int>{1000});
        QVERIFY(visible);
        QCOMPARE(legendes, QStringList{QStringLiteral("Enregistrement effectué !")});
        // Closed and gone at once.
        QVERIFY(fenetresOuvertes().isEmpty());

        // A fresh window has the design caption again.
        auto *f = new fEnCours;
        QCOMPARE(f->Label1()->text(), fEnCours::legendeEnvoi());
        f->close();
    }
};

// QTEST_MAIN builds a QApplication, which the widgets need.
QTEST_MAIN(tst_fEnCours)
#include "tst_fencours.moc"
