#pragma once

#include <QString>

// One of the user's products as the service lists it.
struct COpenItem
{
    QString itemId;
    QString itemNm;
    QString thumbnail;
    QString cateNm;
    int totCnt = 0;
    int lmiCnt = 0;
    QString statusNm;
    QString regDtm;
    QString key1;
    QString key2;
    QString key3;
};
