#pragma once
// The related programs and the suite launcher as the main frame and the print preview reach
// them (their Help menu entries, the Suite command and the one-time offer).

struct LFrameParts;

void AttachRelatedPrograms(LFrameParts& parts);
