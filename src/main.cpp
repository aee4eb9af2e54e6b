// The game's entry point lives in the shell; this file only hands over to it.
int VeglantisMain(int argc, char** argv);

int main(int argc, char** argv) { return VeglantisMain(argc, argv); }
