#pragma once
// The fonts of list and header texts are the application's shared ones
// (Chinese and Latin); the shell hands them over when it makes them, so the
// lists need not know the shell.

class CFont;

void SetListFonts(CFont* pChinese, CFont* pLatin);
// The font for the interface language (g_nLanguage 1: Chinese); NULL until
// the shell gave its fonts.
CFont* GetListFont();
