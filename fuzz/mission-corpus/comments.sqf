// Kamera am Hubschrauber
[
	heli1,   // Ziel
	100, 30, -30, 30,  // Abstand, Winkel, Höhe, Laenge
	0, 10, 0, 3, 15, 20, 3, 0, 5, 15, -15, 20, /* [alt], */ 15, 25, 20, 0,
	20, 25, 0, 0.5, 25, 30, 0.5, 1.2, 20, 30, 0.700, 0.300, 0, 0, 0.300, 1.000 /* Ende
*/] exec "Tolvane3.sqs";
[a, // kurz
 b] exec "Tolvane3.sqs";
