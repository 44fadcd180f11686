// The start-up steps of the layers underneath the program. On Linux neither the socket
// layer nor the component layer needs starting, so the steps succeed, unless a test has
// asked one of them to fail to walk that exit.
#pragma once

bool AfxSocketInit();
bool AfxOleInit();
void AfxEnableControlContainer();
void Enable3dControls();
