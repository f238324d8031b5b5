// The silent log of an unattended run (a "/S" command line): from beginSilentRun on, every
// message box of the process is written to it instead of being shown, and nobody is asked
// anything (a question is answered No, which never goes on unasked).
#ifndef PK_APP_SILENTLOG_H
#define PK_APP_SILENTLOG_H

class SilentReporter;

SilentReporter& silentLog();
void beginSilentRun();

#endif
