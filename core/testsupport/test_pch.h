#pragma once
// Heavy headers of the test code (tornaly_test_pch): the libraries' own set,
// GoogleTest, Qt Test and the widgets the form tests drive. Third-party
// headers only, so that a change in our own code leaves it as it is.
#ifdef __cplusplus
#include "core/pch.h"
#include <gtest/gtest.h>
#include <QtTest/QTest>
#include <QtTest/QSignalSpy>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>
#endif
