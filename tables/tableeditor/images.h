// The pictures of the table editor, registered under its resource numbers.
#pragma once

void RegisterSornImages();
