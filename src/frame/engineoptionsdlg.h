#pragma once

// Command 32883 "インターネット オプション": the engine's options in one small
// dialog (home page, secondary start pages, user agent, cookies, cache).
// Opened window-modal without waiting; OK writes the options and applies
// them to the engine profile at once. Deletes itself when closed.

#include "engineoptions.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

class CEngineOptionsDlg final : public QDialog
{
    Q_OBJECT

public:
    // Without applyToEngine the options are only written, not put onto the engine.
    CEngineOptionsDlg(const QString &settingsFile, bool applyToEngine, QWidget *parent = nullptr);

    static CEngineOptionsDlg *ShowModal(const QString &settingsFile, bool applyToEngine, QWidget *parent);

    EngineOptions options() const; // as the fields stand
    void setOptions(const EngineOptions &options);

    QLineEdit *homePageEdit() const { return m_homePage; }
    QPlainTextEdit *startPagesEdit() const { return m_startPages; }
    QLineEdit *userAgentEdit() const { return m_userAgent; }
    QComboBox *cookieChoice() const { return m_cookies; }
    QComboBox *cacheChoice() const { return m_cache; }
    QSpinBox *cacheSizeEdit() const { return m_cacheSize; }

    void accept() override;

private:
    QString m_file;
    bool m_applyToEngine;
    QLineEdit *m_homePage;
    QPlainTextEdit *m_startPages;
    QLineEdit *m_userAgent;
    QComboBox *m_cookies;
    QComboBox *m_cache;
    QSpinBox *m_cacheSize;
};
