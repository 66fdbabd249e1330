#include "help/Yardim.h"
#include "guard/FormGuard.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace tornaly {

QString TamSinifAdi(const QObject* o)
{
    int durum = 0;
    char* ad = abi::__cxa_demangle(typeid(*o).name(), nullptr, nullptr, &durum);
    const QString sonuc = QString::fromLatin1(ad ? ad : typeid(*o).name());
    std::free(ad);
    return sonuc;
}

QString KisaSinifAdi(const QString& ad)
{
    const int i = ad.lastIndexOf(QStringLiteral("::"));
    return i < 0 ? ad : ad.mid(i + 2);
}

namespace {

const char* const kBelge = ":/yardim/Yardim.html";

// The widget's own class without its namespaces (a class without its own
// meta-object still has its name here).
QString kendiSinifi(const QWidget* w) { return KisaSinifAdi(TamSinifAdi(w)); }

class YardimTusu : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if ((e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) || !o->isWidgetType())
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() != Qt::Key_F1 && k->key() != Qt::Key_Help)
            || (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // The key is the help's in every window, before any shortcut a
        // window gave it: it then comes as a key press, handled here.
        if (e->type() == QEvent::ShortcutOverride) {
            e->accept();
            return true;
        }
        const QPointer<QWidget> w(static_cast<QWidget*>(o));
        Guard([&] { YardimAc(w); });
        return true;
    }
};

} // namespace

QPointer<TFormYardim> FormYardim;

QUrl YardimAdresi(const QString& bolum)
{
    QUrl u(QStringLiteral("qrc%1").arg(QLatin1String(kBelge)));
    if (!bolum.isEmpty())
        u.setFragment(bolum);
    return u;
}

const QSet<QString>& YardimBolumleri()
{
    static const QSet<QString> bolumler = [] {
        QSet<QString> s;
        QFile f(QString::fromLatin1(kBelge));
        if (!f.open(QIODevice::ReadOnly))
            return s;
        static const QRegularExpression capa(QStringLiteral(R"re(<a name="(\w+)")re"));
        const QString metin = QString::fromUtf8(f.readAll());
        for (auto m = capa.globalMatch(metin); m.hasNext();)
            s.insert(m.next().captured(1));
        return s;
    }();
    return bolumler;
}

bool YardimBolumuVar(const QString& sinif) { return YardimBolumleri().contains(sinif); }

QString YardimBolumu(const QWidget* w)
{
    // The window in front first; a window with no section of its own takes
    // that of a form of ours shown inside it, else of the class it is built
    // on, else the section of the window it was opened over.
    for (const QWidget* alan = w; alan;) {
        const QWidget* pencere = alan->window();
        if (const QString ad = kendiSinifi(pencere); YardimBolumuVar(ad))
            return ad;
        for (const QWidget* p = alan; p && p != pencere; p = p->parentWidget())
            if (const QString ad = kendiSinifi(p); YardimBolumuVar(ad))
                return ad;
        for (const QMetaObject* m = pencere->metaObject(); m; m = m->superClass())
            if (const QString ad = KisaSinifAdi(QString::fromLatin1(m->className())); YardimBolumuVar(ad))
                return ad;
        alan = pencere->parentWidget();
    }
    return {};
}

void YardimAc(const QWidget* w) { YardimBolumunuAc(w ? YardimBolumu(w) : QString()); }

void YardimBolumunuAc(const QString& bolum)
{
    // A modal window blocks every other window but its own: the help window
    // stands over it as its child while it is open.
    QWidget* ust = QApplication::activeModalWidget();
    if (FormYardim && (ust == FormYardim || FormYardim->isAncestorOf(ust)))
        ust = FormYardim->parentWidget();
    if (FormYardim && FormYardim->parentWidget() != ust)
        FormYardim->setParent(ust, FormYardim->windowFlags());
    if (!FormYardim)
        FormYardim = new TFormYardim(ust);
    FormYardim->bolumeGit(bolum);
    FormYardim->show();
    FormYardim->raise();
    FormYardim->activateWindow();
}

void YardimTusunuKur(QApplication& app) { app.installEventFilter(new YardimTusu(&app)); }

TFormYardim::TFormYardim(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormYardim"));
    setWindowTitle(QStringLiteral("Yardım"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A help window left open does not keep the program running once the
    // main window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setModal(false);
    Browser = new QTextBrowser(this);
    Browser->setObjectName(QStringLiteral("Browser"));
    Browser->setOpenExternalLinks(false);
    auto* geri = new QPushButton(QStringLiteral("Geri"), this);
    geri->setObjectName(QStringLiteral("BtnGeri"));
    auto* icerik = new QPushButton(QStringLiteral("İçindekiler"), this);
    icerik->setObjectName(QStringLiteral("BtnIcerik"));
    auto* kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("BtnKapat"));
    connect(geri, &QPushButton::clicked, Browser, &QTextBrowser::backward); // unguarded: ui only
    connect(Browser, &QTextBrowser::backwardAvailable, geri, &QPushButton::setEnabled); // unguarded: ui only
    geri->setEnabled(false);
    connect(icerik, &QPushButton::clicked, this, [this] { bolumeGit(QString()); }); // unguarded: ui only
    connect(kapat, &QPushButton::clicked, this, &QDialog::close); // unguarded: ui only
    auto* butonlar = new QHBoxLayout;
    butonlar->addWidget(geri);
    butonlar->addWidget(icerik);
    butonlar->addStretch();
    butonlar->addWidget(kapat);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Browser, 1);
    lay->addLayout(butonlar);
    resize(900, 680);
}

void TFormYardim::bolumeGit(const QString& bolum)
{
    const QUrl hedef = YardimAdresi(bolum);
    if (Browser->source() == hedef && !bolum.isEmpty()) {
        Browser->scrollToAnchor(bolum);
        return;
    }
    Browser->setSource(hedef);
    if (bolum.isEmpty())
        Browser->verticalScrollBar()->setValue(0);
}

QString TFormYardim::bolum() const { return Browser->source().fragment(); }

} // namespace tornaly
