// Answers the modal dialogs that the code under test opens, recording what they said:
// a message box blocks its caller until someone presses OK, and in a test that someone
// is this object.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

class ModalCatcher : public QObject {
public:
    ModalCatcher()
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalCatcher::Poll);
        m_timer.start(20);
    }

    QStringList m_texts;
    QStringList m_titles;

private:
    void Poll()
    {
        QWidget* pModal = QApplication::activeModalWidget();
        if (!pModal)
            return;
        if (auto* pBox = qobject_cast<QMessageBox*>(pModal)) {
            m_texts.append(pBox->text());
            m_titles.append(pBox->windowTitle());
            pBox->accept();
            return;
        }
        m_titles.append(pModal->windowTitle());
        pModal->close();
    }

    QTimer m_timer;
};
