#pragma once
// The test code's precompiled header (tornaly_test_pch): GoogleTest and the
// few Qt Core headers nearly every test source uses, nothing more. Measured per
// compile, a header with the libraries' set, Qt Test and the widgets cost more
// than it saved: mapping its 216 MB into every compile took longer than
// parsing what a source includes itself. Third-party headers only, so that a
// change in our own code leaves it as it is.
#ifdef __cplusplus
#include <gtest/gtest.h>
#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#endif
