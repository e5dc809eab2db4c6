// The main window: the title list, the story view, the bottom row and the status bar.
#pragma once

#include "ComCtrls.h"
#include "Forms.h"
#include "SkinData.h"
#include "StdCtrls.h"
#include "WebBrowser.h"

class TForm1 : public TForm
{
public:
    TStatusBar *StatusBar1 = nullptr;
    TButton *Button1 = nullptr;
    TEdit *Edit_SoftVer = nullptr;
    TButton *Button2 = nullptr;
    TPageControl *PageControl1 = nullptr;
    TTabSheet *TabSheet1 = nullptr;
    TTabSheet *TabSheet2 = nullptr;
    TListBox *ListBox_Name = nullptr;
    TSkinData *SkinData1 = nullptr;
    TLabel *Label1 = nullptr;
    TLabel *Label2 = nullptr;
    TListBox *ListBoxPath = nullptr;
    TListBox *ListBox_List = nullptr;
    TButton *Button_Load = nullptr;
    TWebBrowser *WebBrowser1 = nullptr;
    TButton *Button3 = nullptr;
    TMemo *Memo_Num = nullptr;

    void FormCreate(TObject *Sender);
    void Button1Click(TObject *Sender);
    void Button2Click(TObject *Sender);
    void ListBox_NameClick(TObject *Sender);
    void Label1Click(TObject *Sender);
    void Button_LoadClick(TObject *Sender);
    void WebBrowser1NewWindow2(TObject *ASender, IDispatch **ppDisp, bool &Cancel);
    void Button3Click(TObject *Sender);

    explicit TForm1(TComponent *Owner = nullptr);
};

extern TForm1 *Form1;
// Names this build in every outbound address; set once at start-up.
extern String ProductCode;
