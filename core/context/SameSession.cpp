/*
 * Treats two contexts as one session when the company database, server, company, working year and
 * login match, and then their open database's name and connection profile.
 */
#include "context/SameSession.h"

namespace tornaly {

bool SameSession(const SessionContext& a, const SessionContext& b)
{
    if (a.FirmaVeritabani != b.FirmaVeritabani || a.SunucuAdi != b.SunucuAdi || a.FirmaId != b.FirmaId
        || a.CalismaYili != b.CalismaYili || a.AktifKullanici.login != b.AktifKullanici.login
        || a.Database1.isValid() != b.Database1.isValid())
        return false;
    // Neither context has a valid database here, so the fields above decide; profile() is read
    // only from valid handles.
    if (!a.Database1.isValid())
        return true;
    const ConnectionProfile& pa = a.Database1.profile();
    const ConnectionProfile& pb = b.Database1.profile();
    return a.Database1.name() == b.Database1.name() && pa.backend == pb.backend && pa.filePath == pb.filePath
        && pa.host == pb.host && pa.port == pb.port && pa.database == pb.database && pa.user == pb.user;
}

} // namespace tornaly
