#pragma once
#include "sql/SqlHelpers.h"

#include <QHash>

namespace tornaly::invoicing {

// The sales browser's list: the rows come page by page from its statement,
// and each page's payment state ("KAPALI", "AÇIK", "KISMI ÖDEME") is read
// with one statement for the page's sales: the account, bank and cheque
// rows paid against a sale, compared with its net amount. The statement
// gives the state's column as `ODEMEDRM` (empty); the model fills it.
class SatisListeModeli final : public BoundQueryModel {
    Q_OBJECT
public:
    explicit SatisListeModeli(QObject* parent = nullptr);
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    void odenenleriOku(int ilk, int son);
    double satisNo(int satir) const;
    QHash<double, double> m_odenen;
    // The columns the state is made of, found at each opening.
    int m_durum = -1, m_no = -1, m_net = -1;
};

} // namespace tornaly::invoicing
