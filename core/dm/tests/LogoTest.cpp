/*
 * Checks, against a test database and a temporary folder, how LogoyuEsitle keeps a logo.gif copy
 * in step with the company's stored logo, and what it and SirketLogosu then return. The fixture
 * builds PNG bytes in memory. It stores them as the logo through FirmaBilgileriKaydet, keeping the
 * other company fields as they were read, and reads back whatever the folder's copy holds.
 */
#include "dm/Logo.h"
#include "parameters/Parametreler.h"
#include "testsupport/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace tornaly;

namespace {

class LogoTest : public test::DbTest {
protected:
    // PNG bytes of a boy-by-boy square filled with one colour, encoded in memory.
    QByteArray resim(const QColor& renk, int boy)
    {
        QImage img(boy, boy, QImage::Format_RGB32);
        img.fill(renk);
        QByteArray b;
        QBuffer buf(&b);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        return b;
    }
    void logoKoy(const std::optional<QByteArray>& logo)
    {
        // Rewrites the company record with its current fields and only the logo replaced; the test
        // passes an empty array for the removal case.
        FirmaBilgileriKaydet(db, FirmaBilgileriOku(db), logo);
    }
    QByteArray dosyadaki() const
    {
        QFile f(QDir(klasor.path()).filePath(QStringLiteral("logo.gif")));
        // A missing or unreadable file gives an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir klasor;
};

// The working copy follows the company's logo: written when missing or of
// another size, left alone when its size agrees, removed when the company
// has no logo; the picture read is the copy's.
TEST_F(LogoTest, TheWorkingCopyFollowsTheCompanysLogo)
{
    const QString dosya = QDir(klasor.path()).filePath(QStringLiteral("logo.gif"));
    EXPECT_TRUE(LogoyuEsitle(db, klasor.path()).isNull());
    EXPECT_FALSE(QFile::exists(dosya));

    const QByteArray kirmizi = resim(Qt::red, 16);
    logoKoy(kirmizi);
    const QImage okunan = LogoyuEsitle(db, klasor.path());
    ASSERT_FALSE(okunan.isNull());
    EXPECT_EQ(okunan.size(), QSize(16, 16));
    EXPECT_EQ(dosyadaki(), kirmizi);
    EXPECT_EQ(SirketLogosu().size(), QSize(16, 16));

    const QByteArray buyuk = resim(Qt::blue, 40);
    // Guards the premise of the next step: the new logo must differ from the old one in byte
    // count.
    ASSERT_NE(buyuk.size(), kirmizi.size());
    logoKoy(buyuk);
    EXPECT_EQ(LogoyuEsitle(db, klasor.path()).size(), QSize(40, 40));
    EXPECT_EQ(dosyadaki(), buyuk);

    logoKoy(QByteArray());
    EXPECT_TRUE(LogoyuEsitle(db, klasor.path()).isNull());
    EXPECT_FALSE(QFile::exists(dosya)) << "the copy of a removed logo stayed";
    EXPECT_TRUE(SirketLogosu().isNull());
}

} // namespace
