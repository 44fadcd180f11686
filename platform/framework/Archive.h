// The stream a document loads from or stores to.
#pragma once

class QIODevice;

class CArchive {
public:
    enum Mode { load, store };
    CArchive(QIODevice* pDevice, Mode mode) : m_pDevice(pDevice), m_mode(mode) {}
    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }
    QIODevice* Device() const { return m_pDevice; }

private:
    QIODevice* m_pDevice;
    Mode m_mode;
};
