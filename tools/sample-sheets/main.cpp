// sample-sheets: writes stand-in PDF documents into a folder so that every
// path of the product-sheet viewer opens something before the maker's real
// documents are there: the technical sheet of each size for total treatment
// (sh3.pdf … sh100.pdf) and with by-pass (sh3b.pdf … sh100b.pdf), and the
// installation advice ("Conseils de pose.pdf"). Each says what it stands for
// and that it is a sample.
//
//   sample-sheets FOLDER
//
// A file already in the folder that this tool did not write (a real sheet)
// is left alone. Run it with QT_QPA_PLATFORM=offscreen where there is no
// display.

#include "sizing/fixed4.h"
#include "sizing/selection.h"
#include "ui/pictures/pictures.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTextStream>

#include <functional>
#include <memory>

namespace {

// Written into every sample as its creator, so that the tool knows its own.
const QLatin1String Createur("Vexomar sample-sheets");

// Page units are twips: 1440 to the inch.
constexpr int Resolution = 1440;
constexpr int Marge = 1134; // 2 cm

const QColor Encre(20, 34, 56);
const QColor Bleu(16, 64, 107);
const QColor Gris(120, 128, 138);

bool estUnEchantillon(const QString &chemin)
{
    QFile f(chemin);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The document information holds the creator as UTF-16 text.
    QByteArray utf16;
    for (char c : QByteArray(Createur.data(), Createur.size()))
        utf16.append('\0').append(c);
    const QByteArray contenu = f.readAll();
    return contenu.contains(utf16) || contenu.contains(QByteArray(Createur.data(), Createur.size()));
}

QFont police(int points, bool gras = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(points);
    f.setBold(gras);
    return f;
}

// The page furniture shared by every sample: logo and maker, the title and
// the footer.
void cadre(QPainter &p, const QRect &page, const QString &titre, const QString &sousTitre)
{
    p.drawImage(QRect(page.left(), page.top(), 1300, 1300), Pictures::printLogo(260));
    p.setPen(Bleu);
    p.setFont(police(20, true));
    p.drawText(QRect(page.left() + 1600, page.top() + 150, page.width() - 1600, 600),
               Qt::AlignLeft | Qt::AlignVCenter, titre);
    p.setPen(Encre);
    p.setFont(police(12));
    p.drawText(QRect(page.left() + 1600, page.top() + 750, page.width() - 1600, 400),
               Qt::AlignLeft | Qt::AlignVCenter, sousTitre);
    p.setPen(QPen(Bleu, 30));
    p.drawLine(page.left(), page.top() + 1500, page.right(), page.top() + 1500);

    p.setPen(QPen(Gris, 15));
    p.drawLine(page.left(), page.bottom() - 700, page.right(), page.bottom() - 700);
    p.setPen(Gris);
    p.setFont(police(9));
    p.drawText(QRect(page.left(), page.bottom() - 650, page.width(), 650),
               Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("Document d'exemple, écrit pour les essais du programme Vexomar. "
                              "Il ne remplace pas la fiche technique du constructeur : "
                              "placez les documents réels dans le dossier « pdf »."));
}

// The stamp across the page, over everything, light enough to read through.
void tampon(QPainter &p, const QRect &page)
{
    p.save();
    p.translate(page.center());
    p.rotate(-35);
    p.setPen(QColor(200, 40, 40, 60));
    p.setFont(police(96, true));
    p.drawText(QRect(-6000, -1200, 12000, 2400), Qt::AlignCenter, QStringLiteral("EXEMPLE"));
    p.restore();
}

// A separator seen from the side: the tank, the inlet and outlet, the
// coalescing cell and, for the by-pass variant, the pipe around it.
void schema(QPainter &p, const QRect &zone, bool byPass)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QRect cuve(zone.left() + 1200, zone.top() + 600, zone.width() - 2400, zone.height() - 900);
    p.setPen(QPen(Encre, 25));
    p.setBrush(QColor(230, 238, 246));
    p.drawRoundedRect(cuve, 300, 300);
    // Water line, oil layer and the cell.
    p.setPen(QPen(Bleu, 15, Qt::DashLine));
    const int eau = cuve.top() + cuve.height() / 4;
    p.drawLine(cuve.left() + 100, eau, cuve.right() - 100, eau);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 40, 90));
    p.drawRect(QRect(cuve.left() + 100, eau, cuve.width() / 2, 180));
    p.setPen(QPen(Encre, 20));
    p.setBrush(QBrush(Gris, Qt::Dense5Pattern));
    const QRect cellule(cuve.right() - cuve.width() / 3, eau + 250, cuve.width() / 5, cuve.height() / 2);
    p.drawRect(cellule);
    // Inlet and outlet.
    p.setPen(QPen(Encre, 40));
    const int tuyau = cuve.top() + cuve.height() / 5;
    p.drawLine(zone.left() + 200, tuyau, cuve.left(), tuyau);
    p.drawLine(cuve.right(), tuyau + 120, zone.right() - 200, tuyau + 120);
    p.setFont(police(9));
    p.drawText(QPoint(zone.left() + 200, tuyau - 100), QStringLiteral("Entrée"));
    p.drawText(QPoint(cuve.right() + 150, tuyau + 20), QStringLiteral("Sortie"));
    p.drawText(QPoint(cellule.left(), cellule.bottom() + 300), QStringLiteral("Cellule coalescente"));
    if (byPass) {
        QPainterPath contournement;
        contournement.moveTo(zone.left() + 700, tuyau);
        contournement.lineTo(zone.left() + 700, zone.top() + 200);
        contournement.lineTo(zone.right() - 700, zone.top() + 200);
        contournement.lineTo(zone.right() - 700, tuyau + 120);
        p.setPen(QPen(Bleu, 30, Qt::DashDotLine));
        p.setBrush(Qt::NoBrush);
        p.drawPath(contournement);
        p.drawText(QPoint(zone.center().x() - 500, zone.top() + 130), QStringLiteral("By-pass"));
    }
}

QPdfWriter *nouvelleFeuille(const QString &chemin, const QString &titre)
{
    auto *pdf = new QPdfWriter(chemin);
    pdf->setPageSize(QPageSize(QPageSize::A4));
    pdf->setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf->setResolution(Resolution);
    pdf->setCreator(Createur);
    pdf->setTitle(titre);
    return pdf;
}

QRect pageUtile(const QPdfWriter &pdf)
{
    return QRect(QPoint(0, 0), QSize(pdf.width(), pdf.height())).adjusted(Marge, Marge, -Marge, -Marge);
}

bool ficheTechnique(const QString &chemin, int taille, bool byPass)
{
    const VexBas::Fixed4 debit = VexBas::Fixed4::fromInt(taille);
    const QString modele = *(byPass ? VexBas::modeleTraitementByPass(debit)
                                    : VexBas::modeleTraitementTotal(debit));
    const QString traitement = byPass ? QStringLiteral("Traitement avec by-pass")
                                      : QStringLiteral("Traitement total");
    std::unique_ptr<QPdfWriter> pdf(
        nouvelleFeuille(chemin, QStringLiteral("Fiche technique %1 (exemple)").arg(modele)));
    QPainter p;
    if (!p.begin(pdf.get()))
        return false;
    const QRect page = pageUtile(*pdf);
    cadre(p, page, QStringLiteral("Fiche technique — séparateur %1").arg(modele),
          QStringLiteral("Séparateur hydrocarbures, classe I, %1").arg(traitement.toLower()));

    const QStringList lignes = {
        QStringLiteral("Modèle : %1").arg(modele),
        QStringLiteral("Débit nominal : %1 l/s").arg(taille),
        QStringLiteral("Traitement : %1").arg(byPass ? QStringLiteral("avec by-pass")
                                                      : QStringLiteral("total")),
        byPass ? QStringLiteral("Débit traité : %1 l/s, le surplus par le by-pass").arg(taille)
               : QStringLiteral("Débit traité : la totalité, jusqu'à %1 l/s").arg(taille),
    };
    p.setPen(Encre);
    int y = page.top() + 2100;
    for (int i = 0; i < lignes.size(); ++i) {
        p.setFont(police(13, i == 0));
        p.drawText(QPoint(page.left() + 300, y), lignes.at(i));
        y += 450;
    }
    schema(p, QRect(page.left(), y + 200, page.width(), 5200), byPass);
    tampon(p, page);
    return p.end();
}

bool conseilsDePose(const QString &chemin)
{
    std::unique_ptr<QPdfWriter> pdf(
        nouvelleFeuille(chemin, QStringLiteral("Conseils de pose (exemple)")));
    QPainter p;
    if (!p.begin(pdf.get()))
        return false;
    const QRect page = pageUtile(*pdf);
    cadre(p, page, QStringLiteral("Conseils de pose"),
          QStringLiteral("Séparateurs hydrocarbures sh3 à sh100, traitement total et avec by-pass"));
    const QStringList lignes = {
        QStringLiteral("1. Poser l'appareil de niveau sur un lit de sable compacté de 10 cm."),
        QStringLiteral("2. Remplir la cuve d'eau claire avant le remblaiement."),
        QStringLiteral("3. Remblayer par couches successives, sans engin sur la cuve."),
        QStringLiteral("4. Raccorder l'entrée et la sortie dans le sens indiqué sur l'appareil."),
        QStringLiteral("5. Ventiler l'appareil et laisser les tampons accessibles pour l'entretien."),
    };
    p.setPen(Encre);
    p.setFont(police(12));
    int y = page.top() + 2200;
    for (const QString &ligne : lignes) {
        p.drawText(QRect(page.left() + 300, y, page.width() - 600, 900),
                   Qt::AlignLeft | Qt::TextWordWrap, ligne);
        y += 700;
    }
    tampon(p, page);
    return p.end();
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    QTextStream erreurs(stderr);
    if (arguments.size() != 2) {
        erreurs << "usage: sample-sheets FOLDER\n";
        return 2;
    }
    QDir dossier(arguments.at(1));
    if (!dossier.mkpath(QStringLiteral("."))) {
        erreurs << "cannot create " << dossier.path() << '\n';
        return 1;
    }

    int echecs = 0;
    auto ecrire = [&](const QString &nom, const std::function<bool(const QString &)> &faire) {
        const QString chemin = dossier.filePath(nom);
        if (!estUnEchantillon(chemin))
            return; // a real document: keep it
        if (!faire(chemin)) {
            erreurs << "cannot write " << chemin << '\n';
            ++echecs;
        }
    };

    for (int taille = 3; taille <= 100;) {
        for (bool byPass : {false, true}) {
            const QString nom = QStringLiteral("sh%1%2.pdf")
                                    .arg(taille)
                                    .arg(byPass ? QStringLiteral("b") : QString());
            ecrire(nom, [&](const QString &chemin) { return ficheTechnique(chemin, taille, byPass); });
        }
        // The sizes of the sheets: 3, 6, 10, then every 5 l/s.
        taille = taille == 3 ? 6 : taille == 6 ? 10 : taille + 5;
    }
    ecrire(QStringLiteral("Conseils de pose.pdf"), conseilsDePose);
    return echecs == 0 ? 0 : 1;
}
