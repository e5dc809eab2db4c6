// The main window: the title list, the story view, the bottom row and the status bar.
#pragma once

#include "ComCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "WebBrowser.h"

#include "ui_Unit1.h"

class TForm1 : public TForm, public Ui::Form1
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

public Q_SLOTS:
    void FormCreate(TObject *Sender);
    void Button1Click(TObject *Sender);
    void Button2Click(TObject *Sender);
    void ListBox_NameClick(TObject *Sender);
    void Label1Click(TObject *Sender);
    void Button_LoadClick(TObject *Sender);
    void WebBrowser1NewWindow2(TObject *ASender, QObject **ppDisp, bool &Cancel);
    void Button3Click(TObject *Sender);
};

extern TForm1 *Form1;
// Names this build in every outbound address; set once at start-up.
extern QString ProductCode;
