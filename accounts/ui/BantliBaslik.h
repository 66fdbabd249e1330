#pragma once
#include <QHeaderView>
#include <QList>
#include <QString>

namespace tornaly::accounts {

// A grid's header as a banded view's: above the column captions a row of
// bands, each standing over a run of adjacent columns, in order. Clicks and
// sorting are the columns' as in a plain header.
class BantliBaslik : public QHeaderView {
    Q_OBJECT
public:
    // A band's columns up to the last one.
    static constexpr int Kalan = -1;
    struct Bant {
        QString baslik;  // may be empty
        int kolonSayisi; // or Kalan
    };
    BantliBaslik(QList<Bant> bantlar, QWidget* parent);

    const QList<Bant>& bantlar() const { return m_bantlar; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void paintSection(QPainter* p, const QRect& rect, int logicalIndex) const override;

private:
    int bantYuksekligi() const;
    QList<Bant> m_bantlar;
};

} // namespace tornaly::accounts
