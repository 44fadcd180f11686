// The browser document: no data of its own; it carries the window's title and is what
// automation clients reach. It holds the application lock for its whole life.
#pragma once

#include "platform/framework/Document.h"

class CLumoDoc : public CDocument {
public:
    CLumoDoc();
    ~CLumoDoc() override;

    bool OnNewDocument() override;
    void Serialize(CArchive& ar) override;
};
